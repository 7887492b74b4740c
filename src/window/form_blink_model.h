#pragma once

#include "blink/blink_model.h"
#include "common/number_text.h"
#include "ports/form.h"

namespace tindrel {

// Blinking runs while Timer1 is armed.
bool IsBlinking(Form& form);

// The window's controls as the blinking reads them: each lock's row (its
// box, interval and pause), read again at every step, and Timer1.
class FormBlinkModel final : public BlinkModel {
 public:
  FormBlinkModel(Form& form, const NumberText& numbers) : form_(form), numbers_(numbers) {}

  bool Running() override { return IsBlinking(form_); }
  bool Blinks(Lock lock) override;
  double IntervalSeconds(Lock lock) override;
  double PauseSeconds(Lock lock) override;

 private:
  Form& form_;
  const NumberText& numbers_;
};

}  // namespace tindrel
