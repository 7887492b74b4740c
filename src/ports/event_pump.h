#pragma once

namespace tindrel {

// Runs the window's pending events on the user-interface thread.
class EventPump {
 public:
  virtual ~EventPump() = default;

  // Dispatches every pending event, each handler to completion. When none
  // was pending, sleeps until the next event arrives (and dispatches it) or
  // until maxWaitSeconds have passed, rounded up to whole milliseconds.
  // With maxWaitSeconds <= 0 it never sleeps.
  virtual void PumpEvents(double maxWaitSeconds) = 0;
};

}  // namespace tindrel
