#include "blink/start_stop.h"

namespace tindrel {

namespace line = start_stop_line;

void StartStop::PushButton2_Click() {
  ErrorTrap trap(boxes_, "PushButton2_Click");
  if (trap.NotFalse(line::kCaptionTest,
                    [&] { return form_.Caption("PushButton2") == kStartCaption; }))
    Start(trap);
  else
    Stop(trap);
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
  if (trap.NotFalse(line::kReturnOptionTest, [&] { return form_.Value("Check4") == 1; })) {
    for (const LockRow& row : kLockRows) {
      trap.Run(row.restoreLine, [&] { wait_.WaitSeconds(kRestoreGapSeconds); });
      trap.Run(row.restoreLine + line::kRestoreAfterGap,
               [&] { keys_.SetLock(memory_[row].onAtStart, row.keyCode); });
    }
  }
  trap.Run(line::kStartCaption, [&] { form_.SetCaption("PushButton2", kStartCaption); });
}

void StartStop::StopAfterFailure() {
  // One report is enough: a cycle that fails would fail again 10 ms later.
  if (!IsBlinking()) return;
  ErrorTrap trap(boxes_, "PushButton2_Click");
  Stop(trap);
}

bool StartStop::IsBlinking() { return form_.TimerEnabled() && form_.TimerInterval() > 0; }

}  // namespace tindrel
