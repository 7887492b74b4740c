/*
 * Drives FileSettingsStore::SaveSetting into four real write failures and checks three things each
 * time: the SettingsWriteError message, that the value read back through both the same store and a
 * fresh one is unchanged, and that no temporary file is left in the folder. FailingSave turns the
 * expected throw into its message, and ExpectValueEverywhere does the double read. The
 * ImmutableFolder and FileSizeLimit guards set up their failure in the constructor and undo it in
 * the destructor, so each failing save runs inside the guard's scope.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "posix/file_settings_store.h"
#include "settings_section.h"
#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using testing::kApp;
using testing::kSection;

// Real write failures, which root cannot wave through the way it does a
// chmod: a file where the folder should be, an immutable folder, a file
// size limit, a folder where the file should be.
class SettingsWriteFailure : public ::testing::Test {
 protected:
  std::filesystem::path AppFolder() const { return folder_.Path() / "Quenvar"; }
  std::filesystem::path SettingsFile() const { return AppFolder() / "Tindrel.conf"; }

  // Saves and expects the failure, returning its message.
  std::string FailingSave(std::string_view text) {
    try {
      store_.SaveSetting(kApp, kSection, "Text21", text);
    } catch (const SettingsWriteError& failure) {
      return failure.what();
    }
    // Reaching here means no SettingsWriteError was thrown, and the empty return makes the
    // caller's EXPECT_EQ fail too. Any other exception type passes straight out and fails the
    // test.
    ADD_FAILURE() << "the save did not fail";
    return "";
  }

  void ExpectValueEverywhere(std::string_view expected) {
    EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", "default"), expected);
    // A fresh store has only the file on disk to go by, so this check covers what was written as
    // well as the state of store_.
    EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, "Text21", "default"),
              expected);
  }

  TempFolder folder_;
  FileSettingsStore store_{folder_.Path()};
};

TEST_F(SettingsWriteFailure, FileInTheWayOfTheFolder) {
  // A plain file named Quenvar stands where the folder must be, so the save cannot create it. The
  // last check shows that file is left untouched.
  WriteBytes(AppFolder(), "not a folder");
  EXPECT_EQ(FailingSave("1.5"), "cannot write " + SettingsFile().string() + ": Not a directory");
  ExpectValueEverywhere("default");
  EXPECT_EQ(ReadBytes(AppFolder()), "not a folder");
}

TEST_F(SettingsWriteFailure, FolderInTheWayOfTheFile) {
  // A directory takes the settings file's own name. The listing afterwards shows no temporary file
  // was left beside it.
  std::filesystem::create_directories(SettingsFile());
  EXPECT_EQ(FailingSave("1.5"), "cannot write " + SettingsFile().string() + ": Is a directory");
  ExpectValueEverywhere("default");
  EXPECT_EQ(NamesIn(AppFolder()), std::set<std::string>{"Tindrel.conf"});
}

// Clears the immutable attribute again, or the folder could not be removed.
class ImmutableFolder {
 public:
  explicit ImmutableFolder(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // The old flags are read first so the destructor can put exactly them back. If open or either
    // ioctl fails, set_ stays false and the test skips through IsSet.
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) != 0) return;
    int immutable = flags_ | FS_IMMUTABLE_FL;
    set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &immutable) == 0;
  }
  ~ImmutableFolder() {
    // The flags are restored only when this object set them. fd_ is closed even if setting failed,
    // but not when open returned -1.
    if (set_) ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool IsSet() const { return set_; }

 private:
  int fd_;
  int flags_ = 0;
  bool set_ = false;
};

TEST_F(SettingsWriteFailure, ImmutableFolderKeepsTheOldValue) {
  // This first save creates the folder and the file that the guard needs to open.
  store_.SaveSetting(kApp, kSection, "Text21", "old");
  {
    const ImmutableFolder immutable(AppFolder());
    if (!immutable.IsSet()) GTEST_SKIP() << "this file system or container refuses chattr +i";
    EXPECT_EQ(FailingSave("new"),
              "cannot write " + SettingsFile().string() + ": Operation not permitted");
    ExpectValueEverywhere("old");
  }
  EXPECT_EQ(NamesIn(AppFolder()), std::set<std::string>{"Tindrel.conf"});
}

// Lowers the file size limit of this process; a write beyond it fails with
// EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Only the soft limit is lowered. Keeping rlim_max lets the destructor raise it back without
    // privilege.
    const rlimit limited{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

TEST_F(SettingsWriteFailure, FailedWriteRemovesItsTemporaryFileAndKeepsTheOldValue) {
  store_.SaveSetting(kApp, kSection, "Text21", "old");
  const std::string before = ReadBytes(SettingsFile());
  {
    // The limit leaves 16 bytes over the current file, so a 4096-byte value cannot fit in the new
    // copy. For example, an 11-byte file stops writes at 27 bytes.
    const FileSizeLimit limit(before.size() + 16);
    EXPECT_EQ(FailingSave(std::string(4096, '7')),
              "cannot write " + SettingsFile().string() + ": File too large");
  }
  ExpectValueEverywhere("old");
  EXPECT_EQ(ReadBytes(SettingsFile()), before);
  EXPECT_EQ(NamesIn(AppFolder()), std::set<std::string>{"Tindrel.conf"});

  // Once the limit is lifted a save works again, so the failure left nothing behind that blocks
  // later saves.
  store_.SaveSetting(kApp, kSection, "Text21", "new");
  ExpectValueEverywhere("new");
}

}  // namespace
}  // namespace tindrel
