#include "blink/start_stop.h"

namespace tindrel {

namespace line = start_stop_line;

void StartStop::PushButton2_Click() {
  if (restoring_) {
    ++heldClicks_;
    return;
  }
  try {
    ErrorTrap trap(boxes_, "PushButton2_Click");
    if (trap.NotFalse(line::kCaptionTest,
                      [&] { return form_.Caption("PushButton2") == kStartCaption; }))
      Start(trap);
    else
      Stop(trap);
  } catch (const KeyboardUnavailable& failure) {
    StopBecause(failure);
  }
}

void StartStop::Start(ErrorTrap& trap) {
  trap.Run(line::kStopCaption, [&] { form_.SetCaption("PushButton2", kStopCaption); });
  // The states are recorded at every Start, whether or not the return option
  // is ticked now: it is read again at Stop, and must not restore states
  // from an older run (or switch every lock off when none was recorded).
  for (const LockRow& row : kLockRows)
    trap.Run(row.recordLine, [&] { memory_[row].onAtStart = keys_.IsLockOn(row.keyCode); });
  for (const LockRow& row : kLockRows)
    trap.Run(row.countdownLine, [&] {
      memory_[row].ticksLeft = TicksFromSeconds(numbers_.ToDouble(form_.Text(row.intervalField)));
    });
  trap.Run(line::kTimerInterval, [&] { form_.SetTimerInterval(kTickMilliseconds); });
  trap.Run(line::kTimerOn, [&] { form_.SetTimerEnabled(true); });
}

void StartStop::Stop(ErrorTrap& trap) {
  trap.Run(line::kTimerIntervalZero, [&] { form_.SetTimerInterval(0); });
  trap.Run(line::kTimerOff, [&] { form_.SetTimerEnabled(false); });
  if (trap.NotFalse(line::kReturnOptionTest, [&] { return form_.Value("Check4") == 1; }))
    Restore(trap);
  trap.Run(line::kStartCaption, [&] { form_.SetCaption("PushButton2", kStartCaption); });
  // The pause of a cycle under way has nothing left to wait for, and a
  // Start right after must not wait for it either.
  wait_.EndPausesUnderWay();
  HandleHeldClicks();
}

void StartStop::Restore(ErrorTrap& trap) {
  restoring_ = true;
  struct EndOfRestore {
    bool& restoring;
    ~EndOfRestore() { restoring = false; }
  } endOfRestore{restoring_};
  for (const LockRow& row : kLockRows) {
    trap.Run(row.restoreLine, [&] { wait_.WaitSeconds(kRestoreGapSeconds); });
    trap.Run(row.restoreLine + line::kRestoreAfterGap,
             [&] { keys_.SetLock(memory_[row].onAtStart, row.keyCode); });
  }
}

void StartStop::HandleHeldClicks() {
  // Each as a click on what the caption says by then.
  while (heldClicks_ > 0) {
    --heldClicks_;
    PushButton2_Click();
  }
}

void StartStop::StopAfterFailure() {
  // One report is enough: a cycle that fails would fail again 10 ms later.
  if (!IsBlinking()) return;
  ErrorTrap trap(boxes_, "PushButton2_Click");
  Stop(trap);
}

void StartStop::StopBecause(const KeyboardUnavailable& failure) {
  heldClicks_ = 0;
  form_.SetTimerInterval(0);
  form_.SetTimerEnabled(false);
  form_.SetCaption("PushButton2", kStartCaption);
  wait_.EndPausesUnderWay();
  boxes_.Show(failure.what(), std::nullopt, kMbOk | kMbIconExclamation);
}

bool StartStop::IsBlinking() { return form_.TimerEnabled() && form_.TimerInterval() > 0; }

}  // namespace tindrel
