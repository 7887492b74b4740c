#include "blink/blink_cycle.h"

#include <limits>

#include "common/runtime_error.h"

namespace tindrel {

void BlinkCycle::Timer1_Timer() {
  try {
    RunRows();
  } catch (const KeyboardUnavailable& failure) {
    startStop_.StopBecause(failure);
  }
}

void BlinkCycle::RunRows() {
  ErrorTrap trap(boxes_, "Timer1_Timer", [this] { startStop_.StopAfterFailure(); });
  for (const LockRow& row : kLockRows) {
    // A Stop handled inside an earlier pause ends the cycle here; a Start
    // that followed it in the same pause lets it go on.
    if (!startStop_.IsBlinking()) return;
    int32_t& ticks = memory_[row].ticksLeft;
    if (!trap.NotFalse(CycleLine(row, CycleStep::kTickedTest),
                       [&] { return form_.Value(row.checkBox) == 1; }))
      continue;
    trap.Run(CycleLine(row, CycleStep::kCountDown), [&] {
      if (ticks == std::numeric_limits<int32_t>::min()) throw Overflow();
      --ticks;
    });
    if (!trap.NotFalse(CycleLine(row, CycleStep::kDueTest), [&] { return ticks <= 0; })) continue;
    trap.Run(CycleLine(row, CycleStep::kToggle),
             [&] { keys_.SetLock(!keys_.IsLockOn(row.keyCode), row.keyCode); });
    trap.Run(CycleLine(row, CycleStep::kReload),
             [&] { ticks = TicksFromSeconds(numbers_.ToDouble(form_.Text(row.intervalField))); });
    if (!startStop_.IsBlinking()) return;
    trap.Run(CycleLine(row, CycleStep::kPause),
             [&] { wait_.WaitSeconds(numbers_.ToDouble(form_.Text(row.pauseField))); });
  }
}

}  // namespace tindrel
