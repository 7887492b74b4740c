#pragma once

#include "window/engine_parts.h"
#include "window/start_stop.h"

namespace tindrel {

// The blink cycle Timer1 runs: one tick of blinking, as the window's
// controls set it.
class BlinkCycle {
 public:
  BlinkCycle(const EngineParts& parts, StartStop& startStop)
      : parts_(parts), startStop_(startStop) {}

  void Timer1_Timer();

 private:
  const EngineParts& parts_;
  StartStop& startStop_;
};

}  // namespace tindrel
