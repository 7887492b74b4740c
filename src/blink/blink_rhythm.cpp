/*
 * Carries out the blinking that the window and tindrel-blink share. BlinkTick counts down each
 * chosen lock, toggles a lock that is due, reloads its countdown and pauses. Each of these steps
 * goes through run.steps, so the BlinkSteps decide whether a failure ends the run. PutLocksBack
 * restores each lock's onAtStart state.
 */
#include "blink/blink_rhythm.h"

#include <limits>

#include "common/number_text.h"
#include "common/runtime_error.h"

namespace tindrel {

void BlinkTick(const BlinkRun& run) {
  for (const KeyboardLock& each : kKeyboardLocks) {
    const Lock lock = each.lock;
    // A stop handled inside an earlier pause ends the tick here; a start
    // that followed it in the same pause lets it go on.
    if (!run.model.Running()) return;
    int32_t& ticks = run.memory[lock].ticksLeft;
    if (!run.steps.Test(lock, BlinkStep::kChosenTest, [&] { return run.model.Blinks(lock); }))
      continue;
    run.steps.Run(lock, BlinkStep::kCountDown, [&] {
      if (ticks == std::numeric_limits<int32_t>::min()) throw Overflow();
      --ticks;
    });
    if (!run.steps.Test(lock, BlinkStep::kDueTest, [&] { return ticks <= 0; })) continue;
    run.steps.Run(lock, BlinkStep::kToggle,
                  [&] { run.keys.SetLock(!run.keys.IsLockOn(lock), lock); });
    run.steps.Run(lock, BlinkStep::kReload, [&] { LoadCountdown(run, lock); });
    // The run is checked again before the pause, so a run that has already ended does not wait the
    // pause out.
    if (!run.model.Running()) return;
    run.steps.Run(lock, BlinkStep::kPause,
                  [&] { run.wait.WaitSeconds(run.model.PauseSeconds(lock)); });
  }
}

void LoadCountdown(const BlinkRun& run, Lock lock) {
  // TicksFromSeconds rounds seconds times 100, a half going to the even neighbour, so 0.5 seconds
  // gives 50 ticks; a product beyond 32 bits throws Overflow.
  run.memory[lock].ticksLeft = TicksFromSeconds(run.model.IntervalSeconds(lock));
}

void PutLocksBack(const BlinkRun& run, std::optional<double> gapSeconds) {
  for (const KeyboardLock& each : kKeyboardLocks) {
    const Lock lock = each.lock;
    if (gapSeconds)
      run.steps.Run(lock, BlinkStep::kRestoreGap, [&] { run.wait.WaitSeconds(*gapSeconds); });
    run.steps.Run(lock, BlinkStep::kPutBack,
                  [&] { run.keys.RestoreLock(run.memory[lock].onAtStart, lock); });
  }
}

}  // namespace tindrel
