#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/setting_keys.h"

namespace tindrel::testing {

// What a first start writes to the store, in the load's order: the load
// writes a key back when its control changes, so every field and each
// checkbox whose default is not its initial clear state.
inline std::vector<std::pair<std::string, std::string>> FirstStartWrites(
    std::string_view decimalSeparator) {
  std::vector<std::pair<std::string, std::string>> writes;
  for (const auto& setting : kSettingKeys) {
    const std::string text = FirstStartText(setting, decimalSeparator);
    if (setting.load == SettingLoad::NotRead ||
        (setting.load == SettingLoad::CheckBoxValue && text == "0"))
      continue;
    writes.emplace_back(setting.key, text);
  }
  return writes;
}

}  // namespace tindrel::testing
