#pragma once

#include "blink/engine_parts.h"
#include "blink/start_stop.h"

namespace tindrel {

// The blink cycle Timer1 runs: each ticked lock that is due is toggled and
// paused after.
class BlinkCycle {
 public:
  BlinkCycle(const EngineParts& parts, StartStop& startStop) : parts_(parts), startStop_(startStop) {}

  void Timer1_Timer();

 private:
  void RunRows();

  const EngineParts& parts_;
  StartStop& startStop_;
};

}  // namespace tindrel
