#pragma once

#include <string_view>

#include "common/number_text.h"
#include "ports/form.h"
#include "ports/message_boxes.h"

namespace tindrel {

inline constexpr std::string_view kNotNumericMessage = "Must be a numeric entry.";
inline constexpr std::string_view kZeroMessage = "Must be a non-zero numeric entry.";

// Checks a number field when the focus leaves it, and keeps each interval
// field and its rate field reciprocal.
class FieldValidation {
 public:
  FieldValidation(Form& form, MessageBoxes& boxes, const NumberText& numbers)
      : form_(form), boxes_(boxes), numbers_(numbers) {}

  void TextField_LostFocus(std::string_view field);

 private:
  void Refuse(std::string_view field, std::string_view message);

  Form& form_;
  MessageBoxes& boxes_;
  const NumberText& numbers_;
  // Set while a refusal is under way: the box and the focus going back
  // must not start the check of another field.
  bool refusing_ = false;
};

}  // namespace tindrel
