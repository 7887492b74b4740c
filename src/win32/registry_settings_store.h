#pragma once

#include "ports/settings_store.h"

namespace tindrel {

// Settings where Windows versions of the program have always kept them:
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>,
// one string value per key.
class RegistrySettingsStore : public SettingsStore {
 public:
  std::string GetSetting(std::string_view application, std::string_view section,
                         std::string_view key, std::string_view defaultText) override;
  void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view text) override;
};

}  // namespace tindrel
