#pragma once

#include <string_view>

#include "blink/engine_parts.h"
#include "common/error_trap.h"
#include "common/timer_tick.h"
#include "window/form_design.h"

namespace tindrel {

inline constexpr double kRestoreGapSeconds = 0.1;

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

  // Ends blinking without touching the keyboard, which cannot be driven,
  // and tells the user why.
  void StopBecause(const KeyboardUnavailable& failure);

 private:
  void Start(ErrorTrap& trap);
  void TakeStatesOfEarlierBlinkers();
  void Stop(ErrorTrap& trap);
  void Restore(ErrorTrap& trap);
  void HandleHeldClicks();

  const EngineParts& parts_;
  // While Stop puts the locks back, a click would find them half restored:
  // it is held, and handled once the restore is done.
  bool restoring_ = false;
  int heldClicks_ = 0;
};

}  // namespace tindrel
