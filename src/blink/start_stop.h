#pragma once

#include <string_view>

#include "blink/engine_parts.h"
#include "common/error_trap.h"
#include "common/timer_tick.h"
#include "window/form_design.h"

namespace tindrel {

inline constexpr double kRestoreGapSeconds = 0.1;
// A closing window puts the locks back with shorter gaps. Each gap still
// runs the pending events, so that each lock is read after the key events
// sent before it have come through.
inline constexpr double kRestoreGapSecondsOnClose = 0.02;

// Report lines of PushButton2_Click. The lines of each lock's steps follow
// from its row: LockRow::recordLine, countdownLine and restoreLine.
namespace start_stop_line {
inline constexpr int kCaptionTest = 100;
inline constexpr int kStopCaption = 102;
inline constexpr int kTimerInterval = 118;
inline constexpr int kTimerOn = 120;
inline constexpr int kTimerIntervalZero = 122;
inline constexpr int kTimerOff = 124;
inline constexpr int kReturnOptionTest = 126;
inline constexpr int kRestoreAfterGap = 2;  // added to the row's restoreLine
inline constexpr int kStartCaption = 140;
}  // namespace start_stop_line

// The Start/Stop button: Start records the locks, loads the countdowns and
// arms Timer1; Stop disarms it and puts the locks back when asked to.
class StartStop {
 public:
  explicit StartStop(const EngineParts& parts) : parts_(parts) {}

  void PushButton2_Click();

  // Blinking runs while Timer1 is armed.
  bool IsBlinking();

  // Ends blinking as the button's Stop does, under the button's own report.
  void StopAfterFailure();

  // The window is closing: blinking (or putting the locks back) ends as
  // Stop ends it, so with the return option ticked the locks go back.
  void StopBeforeClose();

  // Ends blinking without touching the keyboard, which cannot be driven,
  // and tells the user why.
  void StopBecause(const KeyboardUnavailable& failure);

 private:
  void Start(ErrorTrap& trap);
  void TakeStatesOfEarlierBlinkers();
  void Stop(ErrorTrap& trap, double restoreGapSeconds);
  void Restore(ErrorTrap& trap, double gapSeconds);

  const EngineParts& parts_;
  // Stop is putting the locks back; the caption still says "Stop Blinking".
  bool restoring_ = false;
};

}  // namespace tindrel
