#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>

#include "ports/settings_store.h"
#include "posix/settings_text.h"

namespace tindrel {

// The settings of application A, section S in the text file
// <configFolder>/A/S.conf, one key=value line per key. A file is read
// again whenever it changed on disk since it was last read or written, so
// an edit by hand or by another process is seen. A save changes only its
// own key's line and replaces the file durably, keeping its permission
// bits; the saves of all processes take turns, each on the latest file. A
// file without write permission is a store that cannot be written.
// Application and section must each be a plain file name, or
// std::invalid_argument is thrown.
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
  // Tells whether a file changed since it was read: an editor may write in
  // place (size, times) or replace the file (device, inode).
  struct FileVersion {
    explicit FileVersion(const struct stat& status);
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
    mode_t permissions;
    bool operator==(const FileVersion& other) const;
  };
  struct SectionFile {
    SettingsText text;
    std::optional<FileVersion> version;  // nothing while the file does not exist
    int readError = 0;  // a file that exists but could not be read is never overwritten
  };

  static std::optional<FileVersion> VersionOnDisk(const std::filesystem::path& file);
  static SectionFile ReadSectionFile(const std::filesystem::path& file);

  std::filesystem::path FilePath(std::string_view application, std::string_view section) const;
  // The file as it is on disk now, read again only when it changed.
  SectionFile& CurrentSectionFile(const std::filesystem::path& file);

  std::filesystem::path configFolder_;
  std::map<std::filesystem::path, SectionFile> files_;
};

}  // namespace tindrel
