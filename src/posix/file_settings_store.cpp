#include "posix/file_settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "posix/folder_lock.h"
#include "posix/whole_file.h"

namespace tindrel {

namespace {

// Application and section become folder and file names: each must be one
// plain path component, or the store could write outside its folder.
std::string_view CheckName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    throw std::invalid_argument("not a settings name: " + std::string(name));
  return name;
}

std::filesystem::path FindHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  throw std::runtime_error("cannot find the home folder: HOME is not set");
}

// A temporary file this old is no write under way but one a killed process
// left behind.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

constexpr mode_t kNewFileMode = 0600;
// A save waits this long for another process's save to make progress,
// then gives up rather than freeze the window behind a stopped one.
constexpr std::chrono::seconds kLockPatience{3};

SettingsWriteError MakeWriteError(const std::filesystem::path& file, std::string_view reason) {
  return SettingsWriteError("cannot write " + file.string() + ": " + std::string(reason));
}

SettingsWriteError MakeWriteError(const std::filesystem::path& file, int error) {
  return MakeWriteError(file, std::generic_category().message(error));
}

// A file the user took the write permission from (root included, whom
// access() would let through).
bool IsReadOnly(const std::filesystem::path& file, mode_t permissions) {
  return (permissions & 0222) == 0 || (::access(file.c_str(), W_OK) != 0 && errno != ENOENT);
}

bool operator==(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path configFolder)
    : configFolder_(std::move(configFolder)) {}

std::filesystem::path FileSettingsStore::DefaultConfigFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && std::filesystem::path(configHome).is_absolute()) return configHome;
  return FindHomeFolder() / ".config";
}

bool FileSettingsStore::FileVersion::operator==(const FileVersion& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified == other.modified && changed == other.changed &&
         permissions == other.permissions;
}

std::string FileSettingsStore::GetSetting(std::string_view application, std::string_view section,
                                          std::string_view key, std::string_view defaultText) {
  const SectionFile& current = CurrentSectionFile(FilePath(application, section));
  return current.text.Find(key).value_or(std::string(defaultText));
}

void FileSettingsStore::SaveSetting(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view text) {
  const auto file = FilePath(application, section);
  const std::string title = "Tindrel settings (" + std::string(application) + "/" +
                            std::string(section) + "): one key=value line per key, \\ starts an escape";
  try {
    CreateFolders(file.parent_path());
    // Read, change and replace with no other process in between, so that
    // no two of them undo each other's keys.
    const FolderLock lock(file.parent_path(), kLockPatience);
    SectionFile& current = CurrentSectionFile(file);
    if (current.readError != 0) throw MakeWriteError(file, current.readError);
    // The file already holds this text: rewriting it would only cost a sync.
    if (current.text.Find(key) == text) return;
    mode_t mode = kNewFileMode;
    if (current.version) {
      if (IsReadOnly(file, current.version->permissions))
        throw MakeWriteError(file, "the file is read-only");
      mode = current.version->permissions;
    }
    std::string changed = current.text.WithValue(key, text, title);
    ReplaceFileDurably(file, changed, mode);
    current.version = VersionOnDisk(file);
    current.text = SettingsText(std::move(changed));
  } catch (const std::system_error& failure) {
    throw MakeWriteError(file, failure.code().value());
  } catch (const FolderBusy& busy) {
    throw MakeWriteError(file, busy.what());
  }
}

std::filesystem::path FileSettingsStore::FilePath(std::string_view application,
                                                  std::string_view section) const {
  return configFolder_ / CheckName(application) /
         (std::string(CheckName(section)) + ".conf");
}

FileSettingsStore::FileVersion::FileVersion(const struct stat& status)
    : device(status.st_dev),
      inode(status.st_ino),
      size(status.st_size),
      modified(status.st_mtim),
      changed(status.st_ctim),
      permissions(status.st_mode & 0777) {}

std::optional<FileSettingsStore::FileVersion> FileSettingsStore::VersionOnDisk(
    const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileVersion(status);
}

FileSettingsStore::SectionFile FileSettingsStore::ReadSectionFile(const std::filesystem::path& file) {
  SectionFile read;
  try {
    struct stat status {};
    read.text = SettingsText(ReadWholeFile(file, status));
    read.version = FileVersion(status);
  } catch (const std::system_error& failure) {
    const int error = failure.code().value();
    if (error != ENOENT && error != ENOTDIR) read.readError = error;
  }
  return read;
}

FileSettingsStore::SectionFile& FileSettingsStore::CurrentSectionFile(
    const std::filesystem::path& file) {
  const auto [known, first] = files_.try_emplace(file);
  SectionFile& current = known->second;
  if (first) RemoveLeftoverTemporaryFiles(file, kLeftoverAge);
  if (first || current.readError != 0 || VersionOnDisk(file) != current.version)
    current = ReadSectionFile(file);
  return current;
}

}  // namespace tindrel

