#pragma once

#include "blink/engine_parts.h"
#include "blink/start_stop.h"

namespace tindrel {

// The six steps of one lock's row in Timer1_Timer, by their distance from
// the row's first report line (LockRow::cycleLine).
enum class CycleStep : int {
  kTickedTest = 0,
  kCountDown = 2,
  kDueTest = 4,
  kToggle = 6,
  kReload = 8,
  kPause = 10,
};

constexpr int CycleLine(const LockRow& row, CycleStep step) {
  return row.cycleLine + static_cast<int>(step);
}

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
