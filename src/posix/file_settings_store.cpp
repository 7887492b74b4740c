#include "posix/file_settings_store.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

#include "posix/folder_lock.h"
#include "posix/whole_file.h"
#include "posix/xdg_folders.h"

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

// A temporary file this old is no write under way but one a killed process
// left behind.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

// A file last changed this long before it was read cannot have a later
// edit carry its time stamps: longer than the coarsest file system's tick
// (FAT's 2 s).
constexpr time_t kSettledSeconds = 3;

constexpr mode_t kNewFileMode = 0600;
// A file that another program changes again each time ours is about to
// replace it is left to it after this many tries.
constexpr int kMostMerges = 10;
// A save waits this long for another process's save to make progress,
// then gives up rather than freeze the window behind a stopped one.
constexpr std::chrono::seconds kLockPatience{3};

SettingsWriteError MakeWriteError(const std::filesystem::path& file, std::string_view reason) {
  return SettingsWriteError("cannot write " + file.string() + ": " + std::string(reason));
}

// The file a symbolic link (a dotfile manager's) finally points to, so that
// the link is kept and its target changed; the path itself when it is no
// link. A link that goes nowhere gets its target made.
std::filesystem::path LinkTarget(std::filesystem::path file) {
  constexpr int kMostLinks = 40;  // as the kernel's ELOOP
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return file;
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) throw std::system_error(error);
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  throw std::system_error(ELOOP, std::generic_category());
}

// A new file takes the owner and group of its folder, the user's even in
// a run as root on the user's folders (sudo -E).
std::optional<FileOwner> FolderOwner(const std::filesystem::path& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return std::nullopt;
  return FileOwner{status.st_uid, status.st_gid};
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

std::filesystem::path FileSettingsStore::DefaultConfigFolder() { return ConfigHome(); }

bool FileSettingsStore::FileVersion::operator==(const FileVersion& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified == other.modified && changed == other.changed &&
         permissions == other.permissions && owner.user == other.owner.user &&
         owner.group == other.owner.group;
}

std::string FileSettingsStore::GetSetting(std::string_view application, std::string_view section,
                                          std::string_view key, std::string_view defaultText) {
  const SectionFile& current = CurrentSectionFile(FilePath(application, section));
  return current.text.Find(key).value_or(std::string(defaultText));
}

void FileSettingsStore::SaveSetting(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view text) {
  const auto file = FilePath(application, section);
  if (HoldsAlready(file, key, text)) return;
  auto& unwritten = unwritten_[file];
  unwritten.title = "Tindrel settings (" + std::string(application) + "/" + std::string(section) +
                    "): one key=value line per key, \\ starts an escape";
  unwritten.changes.emplace_back(key, text);
  // Once a holder has outlasted our patience, each save only looks
  // whether it has let go.
  WriteUnwritten(file, folderStuck_ ? std::chrono::milliseconds(0) : kLockPatience);
}

void FileSettingsStore::WriteHeldBack() noexcept {
  for (const auto& [file, unwritten] : unwritten_) {
    if (unwritten.changes.empty()) continue;
    try {
      WriteUnwritten(file, kLockPatience);
    } catch (const std::exception&) {
      // The saves that held them back have said so already.
    }
  }
}

void FileSettingsStore::WriteUnwritten(const std::filesystem::path& file,
                                       std::chrono::milliseconds patience) {
  auto& unwritten = unwritten_[file];
  try {
    CreateFolders(file.parent_path());
    // Read, change and replace with no other process in between, so that
    // no two of them undo each other's keys.
    const FolderLock lock(file.parent_path(), patience);
    folderStuck_ = false;
    // A program that edits the file takes no lock: the file is read anew,
    // not trusted to be as we wrote it, and when it changes while ours is
    // being written, ours is made again from the changed file.
    for (int attempt = 0;; ++attempt) {
      if (attempt == kMostMerges) throw MakeWriteError(file, "another program keeps changing it");
      SectionFile& current = CurrentSectionFile(file, Reading::Anew);
      if (!current.readFailure.empty()) throw MakeWriteError(file, current.readFailure);
      SettingsText changed = current.text;
      for (const auto& [unwrittenKey, unwrittenText] : unwritten.changes) {
        // A key that already holds its text costs no rewrite.
        if (changed.Find(unwrittenKey) != unwrittenText)
          changed = SettingsText(changed.WithValue(unwrittenKey, unwrittenText, unwritten.title));
      }
      if (changed.Text() == current.text.Text()) break;
      mode_t mode = kNewFileMode;
      std::optional<FileOwner> owner = FolderOwner(file.parent_path());
      if (current.version) {
        if (IsReadOnly(file, current.version->permissions))
          throw MakeWriteError(file, "the file is read-only");
        mode = current.version->permissions;
        owner = current.version->owner;
      }
      const auto read = current.version;
      if (!ReplaceFileDurably(LinkTarget(file), changed.Text(), mode, owner,
                              [&] { return VersionOnDisk(file) == read; }))
        continue;
      current.version = VersionOnDisk(file);
      current.settled = false;
      current.text = std::move(changed);
      break;
    }
    unwritten.changes.clear();
  } catch (const FolderBusy& busy) {
    folderStuck_ = true;
    throw MakeWriteError(file, busy.what());
  } catch (const std::system_error& failure) {
    unwritten.changes.clear();
    throw MakeWriteError(file, failure.code().value());
  } catch (...) {
    unwritten.changes.clear();
    throw;
  }
}

// A save that would change nothing, told without the lock and a new read
// (the window writes every loaded setting through as it opens): the file
// holds the key's text as it was read, had settled then, and is unchanged
// on disk since. An edit in place that keeps the size could share the time
// stamps of a change just before it, and go unseen.
bool FileSettingsStore::HoldsAlready(const std::filesystem::path& file, std::string_view key,
                                     std::string_view text) {
  const auto known = files_.find(file);
  const auto pending = unwritten_.find(file);
  return known != files_.end() && known->second.settled && known->second.readFailure.empty() &&
         (pending == unwritten_.end() || pending->second.changes.empty()) &&
         known->second.text.Find(key) == text && VersionOnDisk(file) == known->second.version;
}

std::filesystem::path FileSettingsStore::FilePath(std::string_view application,
                                                  std::string_view section) const {
  return configFolder_ / CheckName(application) / (std::string(CheckName(section)) + ".conf");
}

FileSettingsStore::FileVersion::FileVersion(const struct stat& status)
    : device(status.st_dev),
      inode(status.st_ino),
      size(status.st_size),
      modified(status.st_mtim),
      changed(status.st_ctim),
      permissions(status.st_mode & 0777),
      owner{status.st_uid, status.st_gid} {}

std::optional<FileSettingsStore::FileVersion> FileSettingsStore::VersionOnDisk(
    const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileVersion(status);
}

FileSettingsStore::SectionFile FileSettingsStore::ReadSectionFile(
    const std::filesystem::path& file) {
  SectionFile read;
  try {
    struct stat status {};
    std::string text = ReadWholeFile(file, status, kMostBytes);
    read.version = FileVersion(status);
    read.settled = std::time(nullptr) - status.st_ctim.tv_sec > kSettledSeconds;
    // Read as UTF-8 its lines would be missed and ours appended in another
    // encoding: such a file is left alone, and the first save says why.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
      read.readFailure = "the file is UTF-16 text; save it as UTF-8 for Tindrel to use it";
      return read;
    }
    read.text = SettingsText(std::move(text));
  } catch (const std::system_error& failure) {
    const int error = failure.code().value();
    if (error != ENOENT && error != ENOTDIR)
      read.readFailure = std::generic_category().message(error);
  } catch (const FileRefused& refused) {
    read.readFailure = refused.what();
  }
  return read;
}

FileSettingsStore::SectionFile& FileSettingsStore::CurrentSectionFile(
    const std::filesystem::path& file, Reading reading) {
  const auto [known, first] = files_.try_emplace(file);
  SectionFile& current = known->second;
  if (first) RemoveLeftoverTemporaryFiles(file, kLeftoverAge);
  if (first || reading == Reading::Anew || !current.readFailure.empty() ||
      VersionOnDisk(file) != current.version)
    current = ReadSectionFile(file);
  return current;
}

}  // namespace tindrel
