#pragma once

#include <filesystem>
#include <map>

#include "ports/settings_store.h"
#include "posix/settings_text.h"

namespace tindrel {

// The settings of application A, section S in the text file
// <configFolder>/A/S.conf, one key=value line per key. Each file is read
// once; every save rewrites it whole and durably. Application and section
// must each be a plain file name, or std::invalid_argument is thrown.
class FileSettingsStore final : public SettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path configFolder);

  // $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
  static std::filesystem::path DefaultConfigFolder();

  std::string GetSetting(std::string_view application, std::string_view section,
                         std::string_view key, std::string_view defaultText) override;
  void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view text) override;

 private:
  struct SectionFile {
    SettingValues values;
    int readError = 0;  // a file that exists but could not be read is never overwritten
  };

  std::filesystem::path FilePath(std::string_view application, std::string_view section) const;
  SectionFile& LoadSectionFile(const std::filesystem::path& file);

  std::filesystem::path configFolder_;
  std::map<std::filesystem::path, SectionFile> files_;
};

}  // namespace tindrel
