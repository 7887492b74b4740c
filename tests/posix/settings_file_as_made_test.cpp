// A save keeps the settings file as the user made it: a link stays a link,
// the owner stays the owner, a file of a kind the store cannot read is left
// alone, and neither a stuck process nor a quick editor costs a change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "posix/file_settings_store.h"
#include "settings_section.h"
#include "stopped_lock_holder.h"
#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::ReadBytes;
using testing::StoppedLockHolder;
using testing::TempFolder;
using testing::WriteBytes;

using testing::kApp;
using testing::kSection;

class SettingsFileAsMade : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return folder_.Path() / "Quenvar"; }
  std::filesystem::path SettingsFile() const { return Folder() / "Tindrel.conf"; }

  // The reason the save gave, or "saved".
  std::string SaveFailure(std::string_view key, std::string_view text) {
    try {
      store_.SaveSetting(kApp, kSection, key, text);
      return "saved";
    } catch (const SettingsWriteError& failure) {
      return failure.what();
    }
  }

  TempFolder folder_;
  FileSettingsStore store_{folder_.Path()};
};

struct LinkCase {
  const char* name;
  std::string link;              // what the settings file links to
  std::filesystem::path target;  // the file it ends at, under the temporary folder
  std::string second = {};       // a second link between them, when not empty
};

TEST_F(SettingsFileAsMade, ALinkedFileStaysALinkAndItsTargetIsChanged) {
  const LinkCase cases[] = {
      {"relative", "../dotfiles/Tindrel.conf", "dotfiles/Tindrel.conf"},
      {"absolute", (folder_.Path() / "abs/Tindrel.conf").string(), "abs/Tindrel.conf"},
      {"chain", "../chain/link.conf", "chain/real/Tindrel.conf", "real/Tindrel.conf"},
      {"to a file not made yet", "../later/Tindrel.conf", "later/Tindrel.conf"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path target = folder_.Path() / c.target;
    std::filesystem::create_directories(Folder());
    std::filesystem::create_directories(target.parent_path());
    if (std::string(c.name) != "to a file not made yet") WriteBytes(target, "# mine\nText21=1\n");
    if (!c.second.empty())
      std::filesystem::create_symlink(c.second, folder_.Path() / "chain/link.conf");
    std::filesystem::create_symlink(c.link, SettingsFile());

    store_.SaveSetting(kApp, kSection, "Text21", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(SettingsFile())));
    EXPECT_EQ(std::filesystem::read_symlink(SettingsFile()).string(), c.link);
    EXPECT_NE(ReadBytes(target).find("Text21=2\n"), std::string::npos) << ReadBytes(target);
    EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", ""), "2");
    std::filesystem::remove(SettingsFile());
  }
}

// A run as root with the user's folders (sudo -E) leaves the file the
// user's, so the user's own runs can still change it.
TEST_F(SettingsFileAsMade, ASaveKeepsTheFilesOwnerAndANewFileTakesItsFolders) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user takes root";
  constexpr uid_t kUser = 4242;
  constexpr gid_t kGroup = 4343;
  std::filesystem::create_directories(Folder());
  ASSERT_EQ(::chown(Folder().c_str(), kUser, kGroup), 0);
  store_.SaveSetting(kApp, kSection, "Text21", "new file");
  struct stat status {};
  ASSERT_EQ(::stat(SettingsFile().c_str(), &status), 0);
  EXPECT_EQ(std::make_pair(status.st_uid, status.st_gid), std::make_pair(kUser, kGroup));

  ASSERT_EQ(::chown(SettingsFile().c_str(), kUser + 1, kGroup + 1), 0);
  store_.SaveSetting(kApp, kSection, "Text21", "changed");
  ASSERT_EQ(::stat(SettingsFile().c_str(), &status), 0);
  EXPECT_EQ(std::make_pair(status.st_uid, status.st_gid), std::make_pair(kUser + 1, kGroup + 1));
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", ""), "changed");
}

// A process stopped while it holds the folder (SIGSTOP, a debugger) costs
// one save its patience; the saves after it fail at once while it is still
// stuck, and every change is written by the first save once it lets go.
TEST_F(SettingsFileAsMade, AfterAStuckHolderSavesFailAtOnceAndAreWrittenOnceItLetsGo) {
  WriteBytes(SettingsFile(), "Text21=1\n");
  StoppedLockHolder holder(Folder());
  const std::string busy = "cannot write " + SettingsFile().string() +
                           ": another process has kept it locked for too long";
  EXPECT_EQ(SaveFailure("Text21", "2"), busy);
  for (const char* text : {"a", "ab"}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SaveFailure("Text22", text), busy);
    // Far below the 3 s patience the first save waited.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  }
  EXPECT_EQ(ReadBytes(SettingsFile()), "Text21=1\n");
  holder.LetGo();
  store_.SaveSetting(kApp, kSection, "Text23", "3");
  EXPECT_EQ(ReadBytes(SettingsFile()), "Text21=2\nText22=ab\nText23=3\n");
}

// Another program that edits the file takes no lock: its edit may land
// while a save is still syncing the folder, and must survive the next save.
TEST_F(SettingsFileAsMade, AnEditMadeJustAfterASaveSurvivesTheNextSave) {
  WriteBytes(SettingsFile(), "Text21=start\n");
  constexpr int kRounds = 10;
  int lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string line = "Editor" + std::to_string(round) + "=x\n";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, Folder().c_str(), IN_MOVED_TO), 0);
    // The editor appends its line the moment the save's rename lands.
    std::thread editor([&] {
      alignas(inotify_event) char events[4096];
      (void)!::read(watch, events, sizeof events);
      const int fd = ::open(SettingsFile().c_str(), O_WRONLY | O_APPEND);
      (void)!::write(fd, line.data(), line.size());
      ::close(fd);
    });
    store_.SaveSetting(kApp, kSection, "Text21", std::to_string(round));
    editor.join();
    ::close(watch);
    store_.SaveSetting(kApp, kSection, "Text22", std::to_string(round));
    if (ReadBytes(SettingsFile()).find(line) == std::string::npos) ++lost;
  }
  EXPECT_EQ(lost, 0) << "of " << kRounds;
}

struct OddFileCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  std::string reason;  // what the save says after the file's path
};

// Reading a device or a FIFO could block or never end, and a UTF-16 file
// read as UTF-8 would have lines appended in another encoding: each is
// left as it is, read as empty, and the save says why.
TEST_F(SettingsFileAsMade, AFileOfAKindTheStoreCannotReadIsLeftAloneAndTheSaveSaysWhy) {
  const OddFileCase cases[] = {
      {"linked to /dev/zero",
       [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
       " is not a regular file"},
      {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       " is not a regular file"},
      {"over the bound",
       [](const auto& file) {
         WriteBytes(file, "Text21=1\n");
         std::filesystem::resize_file(file, FileSettingsStore::kMostBytes + 1);
       },
       " is larger than " + std::to_string(FileSettingsStore::kMostBytes) + " bytes"},
      {"UTF-16",
       [](const auto& file) { WriteBytes(file, std::string("\xFF\xFET\0=\0001\0\n\0", 10)); },
       ": the file is UTF-16 text; save it as UTF-8 for Tindrel to use it"},
  };
  for (const OddFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(Folder());
    c.make(SettingsFile());
    const auto before = std::filesystem::symlink_status(SettingsFile()).type();
    const bool regular = before == std::filesystem::file_type::regular;
    const auto size = regular ? std::filesystem::file_size(SettingsFile()) : 0;
    const std::string bytes = regular && size < 1024 ? ReadBytes(SettingsFile()) : "";
    EXPECT_EQ(store_.GetSetting(kApp, kSection, "T", "default"), "default");
    const std::string prefix = "cannot write " + SettingsFile().string() + ": ";
    const std::string reason =
        c.reason.starts_with(':') ? c.reason.substr(2) : SettingsFile().string() + c.reason;
    EXPECT_EQ(SaveFailure("Text21", "2"), prefix + reason);
    EXPECT_EQ(std::filesystem::symlink_status(SettingsFile()).type(), before);
    if (regular) {
      EXPECT_EQ(std::filesystem::file_size(SettingsFile()), size);
    }
    if (!bytes.empty()) {
      EXPECT_EQ(ReadBytes(SettingsFile()), bytes);
    }
    std::filesystem::remove(SettingsFile());
  }
}

}  // namespace
}  // namespace tindrel
