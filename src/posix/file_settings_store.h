#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <chrono>
#include <utility>
#include <vector>

#include "ports/settings_store.h"
#include "posix/settings_text.h"
#include "posix/whole_file.h"

namespace tindrel {

// The settings of application A, section S in the text file
// <configFolder>/A/S.conf, one key=value line per key. A file is read
// again whenever it changed on disk since it was last read, so an edit by
// hand or by another process is seen; a save always works on the file as
// it is on disk then. A save changes only its own key's line and replaces
// the file durably, keeping its permission bits, owner and group; a file
// that is a symbolic link has its target replaced, so the link stays. The
// saves of all processes take turns, each on the latest file; once another
// process has kept the folder locked too long, saves fail at once while it
// still does, and their changes are written by the first save after it
// lets go. A file without write permission is a store that cannot be
// written; one that is no regular file, or one over kMostBytes, is never
// read.
// Application and section must each be a plain file name, or
// std::invalid_argument is thrown.
class FileSettingsStore final : public SettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path configFolder);

  // The largest file that is read: far more than any settings file holds,
  // and small enough that a save of it stays quick. A file linked to a
  // device or a larger one is refused rather than read into memory.
  static constexpr size_t kMostBytes = 512 << 10;

  // $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
  static std::filesystem::path DefaultConfigFolder();

  std::string GetSetting(std::string_view application, std::string_view section,
                         std::string_view key, std::string_view defaultText) override;
  void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view text) override;

  // Writes the changes that saves held back while another process kept
  // the folder locked, waiting for it as a first save does; for the end of
  // the program. Never throws: the saves that held them back said why.
  void WriteHeldBack() noexcept;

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
    FileOwner owner;
    bool operator==(const FileVersion& other) const;
  };
  struct SectionFile {
    SettingsText text;
    std::optional<FileVersion> version;  // nothing while the file does not exist
    std::string readFailure;  // a file that exists but could not be read is never overwritten
    bool settled = false;     // last changed well before it was read
  };

  static std::optional<FileVersion> VersionOnDisk(const std::filesystem::path& file);
  static SectionFile ReadSectionFile(const std::filesystem::path& file);

  std::filesystem::path FilePath(std::string_view application, std::string_view section) const;
  // Writes the file's unwritten changes in one replace, waiting for
  // another process's lock that long.
  void WriteUnwritten(const std::filesystem::path& file, std::chrono::milliseconds patience);
  bool HoldsAlready(const std::filesystem::path& file, std::string_view key, std::string_view text);
  // The file as it is on disk now, read again only when it changed, or
  // read anew.
  enum class Reading { IfChanged, Anew };
  SectionFile& CurrentSectionFile(const std::filesystem::path& file,
                                  Reading reading = Reading::IfChanged);

  std::filesystem::path configFolder_;
  std::map<std::filesystem::path, SectionFile> files_;
  // The changes not written yet while another process holds the folder,
  // by file, in the order they were made, with the comment that heads a
  // new file.
  struct Unwritten {
    std::string title;
    std::vector<std::pair<std::string, std::string>> changes;
  };
  std::map<std::filesystem::path, Unwritten> unwritten_;
  bool folderStuck_ = false;  // the last save found the folder held too long
};

}  // namespace tindrel
