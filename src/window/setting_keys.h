#pragma once

#include <array>
#include <string>
#include <string_view>

#include "window/form_design.h"
#include "window/lock_rows.h"
#include "window/report_lines.h"

namespace tindrel {

inline constexpr std::string_view kSettingsApplication = "Quenvar";
inline constexpr std::string_view kSettingsSection = "Tindrel";
inline constexpr std::string_view kSnapshotKey = "Snapshot";

// What the settings load does with a key.
enum class SettingLoad {
  CheckBoxValue,  // the stored number becomes the checkbox's value
  FieldText,      // the stored text becomes the field's text
  Reciprocal,     // not read: the field gets 1 divided by its interval field
  NotRead,        // read elsewhere (the first-run check)
};

// One key of the store: its step in the settings load, the statement
// number the load's error reports give for that step, and the text the
// control holds after a first start, which for a key the load reads is its
// default. In these texts '.' stands for the user's decimal separator.
struct SettingKey {
  std::string_view key;
  SettingLoad load;
  int loadLine;  // 0 for a key the settings load does not read
  std::string_view firstStartText;
  std::string_view intervalField;  // Reciprocal: the field it is computed from
};

// A thousandth of a second, written without a leading zero; the pause of
// 0.3 s as the number-to-text conversion writes it; their reciprocal.
inline constexpr std::string_view kIntervalDefault = ".001";
inline constexpr std::string_view kPauseDefault = "0.3";
inline constexpr std::string_view kRateOfTheIntervalDefault = "1000";

namespace setting_keys_detail {
constexpr SettingKey CheckBox(Lock lock, std::string_view firstStartValue) {
  return {RowOf(lock).checkBox,
          SettingLoad::CheckBoxValue,
          LinesOf(lock).loadCheckBoxLine,
          firstStartValue,
          {}};
}
constexpr SettingKey Interval(Lock lock) {
  return {RowOf(lock).intervalField,
          SettingLoad::FieldText,
          LinesOf(lock).loadIntervalLine,
          kIntervalDefault,
          {}};
}
constexpr SettingKey Rate(Lock lock) {
  const LockRow& row = RowOf(lock);
  return {row.rateField, SettingLoad::Reciprocal, LinesOf(lock).loadRateLine,
          kRateOfTheIntervalDefault, row.intervalField};
}
constexpr SettingKey Pause(Lock lock) {
  return {RowOf(lock).pauseField,
          SettingLoad::FieldText,
          LinesOf(lock).loadPauseLine,
          kPauseDefault,
          {}};
}
}  // namespace setting_keys_detail

// Every key the program stores, in the order the settings load takes them.
inline constexpr std::array<SettingKey, 14> kSettingKeys = [] {
  using namespace setting_keys_detail;
  return std::array<SettingKey, 14>{{
      CheckBox(Lock::Caps, "1"),  // Caps Lock alone blinks at first
      CheckBox(Lock::Num, "0"),
      CheckBox(Lock::Scroll, "0"),
      {kReturnOptionBox, SettingLoad::CheckBoxValue, form_load_line::kLoadReturnOption, "1", {}},
      Interval(Lock::Caps),
      Interval(Lock::Num),
      Interval(Lock::Scroll),
      Rate(Lock::Scroll),
      Rate(Lock::Num),
      Rate(Lock::Caps),
      Pause(Lock::Caps),
      Pause(Lock::Num),
      Pause(Lock::Scroll),
      {kSnapshotKey, SettingLoad::NotRead, 0, "", {}},
  }};
}();

// The key's first-start text with the user's decimal separator.
inline std::string FirstStartText(const SettingKey& setting, std::string_view decimalSeparator) {
  std::string text;
  for (const char c : setting.firstStartText) {
    if (c == '.')
      text += decimalSeparator;
    else
      text += c;
  }
  return text;
}

}  // namespace tindrel
