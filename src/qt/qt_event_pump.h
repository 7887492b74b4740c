#pragma once

#include "ports/event_pump.h"

namespace tindrel {

// Runs the Qt events of the calling thread, sleeping in the event
// dispatcher (never spinning) when none is pending.
class QtEventPump : public EventPump {
 public:
  void PumpEvents(double maxWaitSeconds) override;
};

// The sleep of a pump in whole milliseconds, rounded up, at least 1.
int WholeMilliseconds(double seconds);

}  // namespace tindrel
