#include "window/start_stop.h"

#include "common/timer_tick.h"
#include "window/form_design.h"
#include "window/lock_rows.h"
#include "window/report_lines.h"
#include "window/trapped_steps.h"

namespace tindrel {

namespace line = start_stop_line;

void StartStop::PushButton2_Click() {
  // A click while Stop puts the locks back is a click on "Stop Blinking",
  // and the Stop under way already does what it asks: a double click on
  // Stop must not start blinking again.
  if (restoring_) return;
  try {
    ErrorTrap trap(parts_.boxes, kStartStopClickHandler);
    if (trap.NotFalse(line::kCaptionTest,
                      [&] { return parts_.form.Caption(kStartStopButton) == kStartCaption; }))
      Start(trap);
    else
      Stop(trap, kRestoreGapSeconds);
  } catch (const KeyboardUnavailable& failure) {
    StopBecause(failure);
  }
}

void StartStop::Start(ErrorTrap& trap) {
  trap.Run(line::kStopCaption, [&] { parts_.form.SetCaption(kStartStopButton, kStopCaption); });
  // The states are recorded at every Start, whether or not the return option
  // is ticked now: it is read again at Stop, and must not restore states
  // from an older run (or switch every lock off when none was recorded).
  for (const LockRow& row : kLockRows)
    trap.Run(LinesOf(row.lock).recordLine,
             [&] { parts_.memory[row.lock].onAtStart = parts_.keys.IsLockOn(row.lock); });
  TakeStatesOfEarlierBlinkers();
  TrappedSteps steps(trap);
  for (const LockRow& row : kLockRows)
    trap.Run(LinesOf(row.lock).countdownLine, [&] { LoadCountdown(Run(steps), row.lock); });
  trap.Run(line::kTimerInterval, [&] { parts_.form.SetTimerInterval(kTickMilliseconds); });
  trap.Run(line::kTimerOn, [&] { parts_.form.SetTimerEnabled(true); });
}

// Another program may be blinking these lights already, and have changed
// them: what is put back is what the first of them found.
void StartStop::TakeStatesOfEarlierBlinkers() {
  parts_.memory.SetOnAtStart(parts_.keys.JoinBlinkers(parts_.memory.OnAtStart()));
}

void StartStop::Stop(ErrorTrap& trap, double restoreGapSeconds) {
  trap.Run(line::kTimerIntervalZero, [&] { parts_.form.SetTimerInterval(0); });
  trap.Run(line::kTimerOff, [&] { parts_.form.SetTimerEnabled(false); });
  if (trap.NotFalse(line::kReturnOptionTest,
                    [&] { return parts_.form.Value(kReturnOptionBox) == 1; }))
    Restore(trap, restoreGapSeconds);
  trap.Run(line::kStartCaption, [&] { parts_.form.SetCaption(kStartStopButton, kStartCaption); });
  // The pause of a cycle under way has nothing left to wait for, and a
  // Start right after must not wait for it either.
  parts_.wait.EndPausesUnderWay();
  parts_.keys.LeaveBlinkers();
}

void StartStop::Restore(ErrorTrap& trap, double gapSeconds) {
  restoring_ = true;
  struct EndOfRestore {
    bool& restoring;
    ~EndOfRestore() { restoring = false; }
  } endOfRestore{restoring_};
  TrappedSteps steps(trap);
  PutLocksBack(Run(steps), gapSeconds);
}

void StartStop::StopAfterFailure() {
  // One report is enough: a cycle that fails would fail again 10 ms later.
  if (!IsBlinking()) return;
  ErrorTrap trap(parts_.boxes, kStartStopClickHandler);
  Stop(trap, kRestoreGapSeconds);
}

void StartStop::StopBeforeClose() {
  if (!IsBlinking() && !restoring_) return;
  try {
    ErrorTrap trap(parts_.boxes, kStartStopClickHandler);
    Stop(trap, kRestoreGapSecondsOnClose);
  } catch (const KeyboardUnavailable& failure) {
    StopBecause(failure);
  }
}

void StartStop::StopBecause(const KeyboardUnavailable& failure) {
  parts_.form.SetTimerInterval(0);
  parts_.form.SetTimerEnabled(false);
  parts_.form.SetCaption(kStartStopButton, kStartCaption);
  parts_.wait.EndPausesUnderWay();
  parts_.keys.LeaveBlinkers();
  parts_.boxes.Show(failure.what(), std::nullopt, kMbOk | kMbIconExclamation);
}

bool StartStop::IsBlinking() { return tindrel::IsBlinking(parts_.form); }

}  // namespace tindrel
