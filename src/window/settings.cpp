#include "window/settings.h"

#include <string>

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
    trap.Run(box.line, [&] {
      form_.SetValue(box.name, RoundToInt16(numbers_.ToDouble(Get(box.name, box.defaultText))));
    });
  // With the user's separator: ".001" would be no number where it is a comma.
  const std::string intervalDefault = numbers_.DecimalSeparator() + std::string(kIntervalDefaultDigits);
  for (const auto& pair : kPairs)
    trap.Run(pair.intervalLine,
             [&] { form_.SetText(pair.interval, Get(pair.interval, intervalDefault)); });
  // Derived in the order Text13, Text12, Text11.
  for (auto pair = std::rbegin(kPairs); pair != std::rend(kPairs); ++pair)
    trap.Run(pair->rateLine,
             [&] { form_.SetText(pair->rate, numbers_.Reciprocal(form_.Text(pair->interval))); });
  for (const auto& pause : kPauseFields)
    trap.Run(pause.line,
             [&] { form_.SetText(pause.name, Get(pause.name, numbers_.FromDouble(kPauseDefault))); });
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
  Save(checkBox, std::to_string(form_.Value(checkBox)));
}

void Settings::TextField_Change(std::string_view field) { Save(field, form_.Text(field)); }

}  // namespace tindrel
