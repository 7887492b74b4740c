#include "window/settings.h"

#include <string>

#include "window/stored_number.h"

namespace tindrel {

void Settings::Load(ErrorTrap& trap) {
  for (const auto& setting : kSettingKeys)
    if (setting.load != SettingLoad::NotRead)
      trap.Run(setting.loadLine, [&] { LoadStep(setting); });
}

void Settings::LoadStep(const SettingKey& setting) {
  const std::string_view key = setting.key;
  switch (setting.load) {
    case SettingLoad::CheckBoxValue:
      LoadInto(key, ReadNumber(key, FirstStartText(setting, numbers_.DecimalSeparator())),
               [&](const std::string& text) {
                 form_.SetValue(key, RoundToInt16(numbers_.ToDouble(text)));
               });
      return;
    case SettingLoad::FieldText:
      LoadInto(key, ReadNumber(key, FirstStartText(setting, numbers_.DecimalSeparator())),
               [&](const std::string& text) { form_.SetText(key, text); });
      return;
    case SettingLoad::Reciprocal:
      form_.SetText(key, numbers_.Reciprocal(form_.Text(setting.intervalField)));
      return;
    case SettingLoad::NotRead: return;
  }
}

Settings::StoredNumber Settings::ReadNumber(std::string_view key, std::string_view defaultText) {
  std::string stored = Get(key, defaultText);
  if (auto mended = InUsersSeparator(numbers_, stored)) return {std::move(*mended), false};
  return {std::move(stored), true};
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

void Settings::Write(std::string_view key, std::string_view text) {
  store_.SaveSetting(kSettingsApplication, kSettingsSection, key, text);
}

// A save of a text the store holds already writes nothing, so it tells
// nothing of whether saving works again.
bool Settings::Holds(std::string_view key, std::string_view text) {
  return Get(key, "") == text && Get(key, "\n") == text;
}

void Settings::Save(std::string_view key, std::string_view text) {
  try {
    const bool heldAlready = Holds(key, text);
    Write(key, text);
    if (!heldAlready) writeFailureReported_ = false;
  } catch (const SettingsWriteError& failure) {
    // Said once until a save works again: the window keeps working, and
    // every later change would fail the same way.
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
