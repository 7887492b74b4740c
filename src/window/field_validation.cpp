#include "window/field_validation.h"

#include <optional>
#include <string>

namespace tindrel {

namespace {

std::optional<std::string_view> PartnerOf(std::string_view field) {
  constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
      {"Text1", "Text11"}, {"Text2", "Text12"}, {"Text3", "Text13"},
      {"Text11", "Text1"}, {"Text12", "Text2"}, {"Text13", "Text3"}};
  for (const auto& [left, partner] : kPairs)
    if (left == field) return partner;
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
