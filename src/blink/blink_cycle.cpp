/*
 * Runs one Timer1 tick of the window's blinking: each row of kLockRows goes through an ErrorTrap
 * whose failure callback stops blinking via StartStop, and a KeyboardUnavailable escaping the rows
 * stops it with that failure. A ticked row's countdown drops one tick; at zero or below the lock
 * toggles, reloads from its interval field and pauses for its pause field.
 */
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
  ErrorTrap trap(parts_.boxes, kTimerTickHandler, [this] { startStop_.StopAfterFailure(); });
  for (const LockRow& row : kLockRows) {
    // A Stop handled inside an earlier pause ends the cycle here; a Start
    // that followed it in the same pause lets it go on.
    if (!startStop_.IsBlinking()) return;
    int32_t& ticks = parts_.memory[row].ticksLeft;
    if (!trap.NotFalse(CycleLine(row.lock, CycleStep::kTickedTest),
                       [&] { return parts_.form.Value(row.checkBox) == 1; }))
      continue;
    trap.Run(CycleLine(row.lock, CycleStep::kCountDown), [&] {
      // At the int32 minimum the decrement would overflow, so the step fails as Overflow instead.
      if (ticks == std::numeric_limits<int32_t>::min()) throw Overflow();
      --ticks;
    });
    if (!trap.NotFalse(CycleLine(row.lock, CycleStep::kDueTest), [&] { return ticks <= 0; })) continue;
    trap.Run(CycleLine(row.lock, CycleStep::kToggle),
             [&] { parts_.keys.SetLock(!parts_.keys.IsLockOn(row.lock), row.lock); });
    trap.Run(CycleLine(row.lock, CycleStep::kReload),
             [&] { ticks = TicksFromSeconds(parts_.numbers.ToDouble(parts_.form.Text(row.intervalField))); });
    if (!startStop_.IsBlinking()) return;
    trap.Run(CycleLine(row.lock, CycleStep::kPause),
             [&] { parts_.wait.WaitSeconds(parts_.numbers.ToDouble(parts_.form.Text(row.pauseField))); });
  }
}

}  // namespace tindrel
