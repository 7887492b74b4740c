#include "window/settings.h"

#include <string>

#include "window/stored_number.h"

namespace tindrel {

namespace {

struct CheckBoxLoad {
  int line;
  std::string_view name;
  std::string_view defaultText;
};
constexpr CheckBoxLoad kCheckBoxes[] = {
    {130, "Check1", "1"}, {132, "Check2", "0"}, {134, "Check3", "0"}, {136, "Check4", "1"}};

struct FieldPair {
  int intervalLine;
  std::string_view interval;
  int rateLine;
  std::string_view rate;
};
constexpr FieldPair kPairs[] = {
    {138, "Text1", 148, "Text11"}, {140, "Text2", 146, "Text12"}, {142, "Text3", 144, "Text13"}};

// A thousandth of a second, written without a leading zero.
constexpr std::string_view kIntervalDefaultDigits = "001";
constexpr double kPauseDefault = 0.3;

struct PauseField {
  int line;
  std::string_view name;
};
constexpr PauseField kPauseFields[] = {{150, "Text21"}, {152, "Text22"}, {154, "Text23"}};

}  // namespace

void Settings::Load(ErrorTrap& trap) {
  for (const auto& box : kCheckBoxes)
    trap.Run(box.line, [&] { LoadCheckBox(box.name, box.defaultText); });
  // With the user's separator: ".001" would be no number where it is a comma.
  const std::string intervalDefault = numbers_.DecimalSeparator() + std::string(kIntervalDefaultDigits);
  for (const auto& pair : kPairs)
    trap.Run(pair.intervalLine, [&] { LoadField(pair.interval, intervalDefault); });
  // Derived in the order Text13, Text12, Text11.
  for (auto pair = std::rbegin(kPairs); pair != std::rend(kPairs); ++pair)
    trap.Run(pair->rateLine,
             [&] { form_.SetText(pair->rate, numbers_.Reciprocal(form_.Text(pair->interval))); });
  for (const auto& pause : kPauseFields)
    trap.Run(pause.line, [&] { LoadField(pause.name, numbers_.FromDouble(kPauseDefault)); });
}

Settings::StoredNumber Settings::ReadNumber(std::string_view key, std::string_view defaultText) {
  std::string stored = Get(key, defaultText);
  if (auto mended = InUsersSeparator(numbers_, stored)) return {std::move(*mended), false};
  return {std::move(stored), true};
}

void Settings::LoadCheckBox(std::string_view checkBox, std::string_view defaultText) {
  LoadInto(checkBox, ReadNumber(checkBox, defaultText), [&](const std::string& text) {
    form_.SetValue(checkBox, RoundToInt16(numbers_.ToDouble(text)));
  });
}

void Settings::LoadField(std::string_view field, std::string_view defaultText) {
  LoadInto(field, ReadNumber(field, defaultText),
           [&](const std::string& text) { form_.SetText(field, text); });
}

// A control may show a stored text otherwise than it is stored (a field
// shows bytes that are no UTF-8 as U+FFFD, a checkbox "01" as 1): the
// write-through that the assignment raises writes the stored text, so a
// value nobody changed stays byte for byte. A mended number is written in
// the user's form.
void Settings::LoadInto(std::string_view key, const StoredNumber& number,
                        const std::function<void(const std::string&)>& assign) {
  if (number.asStored) assigning_ = Assigning{key, &number.text};
  struct EndAssigning {
    std::optional<Assigning>& assigning;
    ~EndAssigning() { assigning.reset(); }
  } endAssigning{assigning_};
  assign(number.text);
}

std::string Settings::AsStored(std::string_view key, std::string text) const {
  if (assigning_ && assigning_->key == key) return *assigning_->stored;
  return text;
}

std::string Settings::Get(std::string_view key, std::string_view defaultText) {
  return store_.GetSetting(kSettingsApplication, kSettingsSection, key, defaultText);
}

void Settings::Save(std::string_view key, std::string_view text) {
  try {
    store_.SaveSetting(kSettingsApplication, kSettingsSection, key, text);
  } catch (const SettingsWriteError& failure) {
    // Said once: the window keeps working, and every later change would
    // fail the same way.
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    boxes_.Show(std::string("Your settings cannot be saved: ") + failure.what() +
                    "\r\n\r\nTindrel keeps working, but changes made now will be lost when it "
                    "closes.",
                std::nullopt, kMbOk | kMbIconExclamation);
  }
}

void Settings::CheckBox_Click(std::string_view checkBox) {
  Save(checkBox, AsStored(checkBox, std::to_string(form_.Value(checkBox))));
}

void Settings::TextField_Change(std::string_view field) {
  Save(field, AsStored(field, form_.Text(field)));
}

}  // namespace tindrel
