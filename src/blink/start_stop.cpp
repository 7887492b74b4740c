#include "blink/blinker.h"

namespace tindrel {

void Blinker::PushButton2_Click() {
  ErrorTrap trap(boxes_, "PushButton2_Click");
  if (trap.Test(100, [&] { return form_.Caption("PushButton2") == kStartCaption; }))
    Start(trap);
  else
    Stop(trap);
}

void Blinker::Start(ErrorTrap& trap) {
  trap.Run(102, [&] { form_.SetCaption("PushButton2", kStopCaption); });
  // The states are recorded at every Start, whether or not the return option
  // is ticked now: it is read again at Stop, and must not restore states
  // from an older run (or switch every lock off when none was recorded).
  trap.Run(106, [&] { keys_.OrigCaps = keys_.IsLockOn(kVkCapital); });
  trap.Run(108, [&] { keys_.OrigNum = keys_.IsLockOn(kVkNumLock); });
  trap.Run(110, [&] { keys_.OrigScroll = keys_.IsLockOn(kVkScroll); });
  trap.Run(112, [&] { keys_.CapsTicks = TicksFromSeconds(numbers_.ToDouble(form_.Text("Text1"))); });
  trap.Run(114, [&] { keys_.NumTicks = TicksFromSeconds(numbers_.ToDouble(form_.Text("Text2"))); });
  trap.Run(116,
           [&] { keys_.ScrollTicks = TicksFromSeconds(numbers_.ToDouble(form_.Text("Text3"))); });
  trap.Run(118, [&] { form_.SetTimerInterval(kTickMilliseconds); });
  trap.Run(120, [&] { form_.SetTimerEnabled(true); });
}

void Blinker::Stop(ErrorTrap& trap) {
  trap.Run(122, [&] { form_.SetTimerInterval(0); });
  trap.Run(124, [&] { form_.SetTimerEnabled(false); });
  if (trap.Test(126, [&] { return form_.Value("Check4") == 1; })) {
    trap.Run(128, [&] { wait_.WaitSeconds(kRestoreGapSeconds); });
    trap.Run(130, [&] { keys_.SetLock(keys_.OrigCaps, kVkCapital); });
    trap.Run(132, [&] { wait_.WaitSeconds(kRestoreGapSeconds); });
    trap.Run(134, [&] { keys_.SetLock(keys_.OrigNum, kVkNumLock); });
    trap.Run(136, [&] { wait_.WaitSeconds(kRestoreGapSeconds); });
    trap.Run(138, [&] { keys_.SetLock(keys_.OrigScroll, kVkScroll); });
  }
  trap.Run(140, [&] { form_.SetCaption("PushButton2", kStartCaption); });
}

}  // namespace tindrel
