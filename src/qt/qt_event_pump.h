#pragma once

#include "common/whole_milliseconds.h"
#include "ports/event_pump.h"

namespace tindrel {

// Runs the Qt events of the calling thread, sleeping in the event
// dispatcher (never spinning) when none is pending.
class QtEventPump : public EventPump {
 public:
  void PumpEvents(double maxWaitSeconds) override;
};

}  // namespace tindrel
