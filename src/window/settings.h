#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_trap.h"
#include "common/number_text.h"
#include "ports/form.h"
#include "ports/message_boxes.h"
#include "ports/settings_store.h"
#include "window/setting_keys.h"

namespace tindrel {

// Every control's value lives in the store under the control's own name:
// read once at start-up, written the moment it changes. A stored number
// written under a locale with the other decimal separator is read as that
// number and put into the control in the user's form.
class Settings {
 public:
  Settings(Form& form, SettingsStore& store, MessageBoxes& boxes, const NumberText& numbers)
      : form_(form), store_(store), boxes_(boxes), numbers_(numbers) {}

  // Fills the checkboxes and fields from the store, one step of the load
  // handler per key of kSettingKeys; the rate fields are derived from the
  // interval fields.
  void Load(ErrorTrap& trap);

  std::string Get(std::string_view key, std::string_view defaultText);
  // Write throws SettingsWriteError when the store refuses; Save, the
  // write-through, says so in a box the first time after a save that
  // changed the stored text (or the first time at all) and goes on.
  void Write(std::string_view key, std::string_view text);
  void Save(std::string_view key, std::string_view text);

  // Write-through of one checkbox or field.
  void CheckBox_Click(std::string_view checkBox);
  void TextField_Change(std::string_view field);

 private:
  // The stored text of a number key, in the user's form.
  struct StoredNumber {
    std::string text;
    bool asStored;  // false: mended from another locale's separator
  };
  // The key whose stored text the load is putting into its control.
  struct Assigning {
    std::string_view key;
    const std::string* stored;
  };

  StoredNumber ReadNumber(std::string_view key, std::string_view defaultText);
  void LoadStep(const SettingKey& setting);
  void LoadInto(std::string_view key, const StoredNumber& number,
                const std::function<void(const std::string&)>& assign);
  std::string AsStored(std::string_view key, std::string text) const;
  bool Holds(std::string_view key, std::string_view text);

  Form& form_;
  SettingsStore& store_;
  MessageBoxes& boxes_;
  const NumberText& numbers_;
  bool writeFailureReported_ = false;
  std::optional<Assigning> assigning_;
};

}  // namespace tindrel
