#pragma once

#include <string_view>

#include "blink/cooperative_wait.h"
#include "blink/mod_keys.h"
#include "common/error_trap.h"
#include "common/number_text.h"
#include "ports/form.h"
#include "ports/message_boxes.h"

namespace tindrel {

inline constexpr std::string_view kStartCaption = "Start Blinking";
inline constexpr std::string_view kStopCaption = "Stop Blinking";
inline constexpr int32_t kTickMilliseconds = 10;
inline constexpr double kRestoreGapSeconds = 0.1;

// The blink cycle run by Timer1 and the Start/Stop button.
class Blinker {
 public:
  Blinker(Form& form, ModKeys& keys, CooperativeWait& wait, MessageBoxes& boxes,
          const NumberText& numbers)
      : form_(form), keys_(keys), wait_(wait), boxes_(boxes), numbers_(numbers) {}

  // One blink cycle: each ticked lock that is due is toggled and paused after.
  void Timer1_Timer();

  // Starts blinking, or stops it and puts the locks back when asked to.
  void PushButton2_Click();

 private:
  // Blinking runs while Timer1 is armed.
  bool IsBlinking();
  void Start(ErrorTrap& trap);
  void Stop(ErrorTrap& trap);
  // Ends blinking as the Stop button does, under the button's own report.
  void StopAfterFailure();

  Form& form_;
  ModKeys& keys_;
  CooperativeWait& wait_;
  MessageBoxes& boxes_;
  const NumberText& numbers_;
};

}  // namespace tindrel
