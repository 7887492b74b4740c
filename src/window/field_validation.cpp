#include "window/field_validation.h"

#include <optional>
#include <string>

#include "window/lock_rows.h"

namespace tindrel {

namespace {

// The interval field's rate field and the rate field's interval field.
std::optional<std::string_view> PartnerOf(std::string_view field) {
  for (const LockRow& row : kLockRows) {
    if (field == row.intervalField) return row.rateField;
    if (field == row.rateField) return row.intervalField;
  }
  return std::nullopt;
}

}  // namespace

void FieldValidation::TextField_LostFocus(std::string_view field) {
  if (refusing_) return;
  const std::string text = form_.Text(field);
  if (text.empty()) return;
  if (!numbers_.IsNumeric(text)) return Refuse(field, kNotNumericMessage);
  const auto partner = PartnerOf(field);
  if (!partner) return;
  std::string reciprocal;
  try {
    reciprocal = numbers_.Reciprocal(form_.Text(field));
  } catch (const std::exception&) {
    // Zero, or so close to it that the reciprocal is beyond any number.
    return Refuse(field, kZeroMessage);
  }
  form_.SetText(*partner, reciprocal);
}

void FieldValidation::Refuse(std::string_view field, std::string_view message) {
  refusing_ = true;
  boxes_.Show(message, std::nullopt, kMbOk);
  form_.SelectAllText(field);
  form_.SetFocus(field);
  refusing_ = false;
}

}  // namespace tindrel
