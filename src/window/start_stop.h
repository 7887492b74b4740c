#pragma once

#include <string_view>

#include "blink/blink_rhythm.h"
#include "common/error_trap.h"
#include "window/engine_parts.h"

namespace tindrel {

inline constexpr double kRestoreGapSeconds = 0.1;
// A closing window puts the locks back with shorter gaps. Each gap still
// runs the pending events, so that each lock is read after the key events
// sent before it have come through.
inline constexpr double kRestoreGapSecondsOnClose = 0.02;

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
  BlinkRun Run(BlinkSteps& steps) const {
    return {parts_.keys, parts_.wait, parts_.memory, parts_.model, steps};
  }

  const EngineParts& parts_;
  // Stop is putting the locks back; the caption still says "Stop Blinking".
  bool restoring_ = false;
};

}  // namespace tindrel
