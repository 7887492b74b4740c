/*
 * Tests listing files into a FileList and recording a sample inventory in the settings store,
 * working on a real temporary folder through the POSIX file system. A list is read from index 1 up
 * to UpperBound, and index 0 holds an empty entry when nothing is found. The inventory tests run
 * RecordSampleInventory on a program folder. They then read the stored snapshot through a fresh
 * FileSettingsStore and unscramble it with the shared key to check the paths it holds.
 */
#include "shell/sample_inventory.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "fake_form.h"
#include "posix/file_settings_store.h"
#include "posix/posix_file_system.h"
#include "recording_boxes.h"
#include "shell/file_helpers.h"
#include "shell/windows_1252.h"
#include "temp_folder.h"
#include "unscramble.h"

namespace tindrel {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

class ListFilesTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return folder_.Path() / "list"; }

  // Reads entries 1 through UpperBound inclusive into a set, so order is not checked.
  std::set<std::string> Names(const FileList& list) {
    std::set<std::string> names;
    for (int i = 1; i <= list.UpperBound(); ++i) names.insert(list[i]);
    return names;
  }

  TempFolder folder_;
  PosixFileSystem files_;
};

// Names starting with a dot are listed like any other, while the subfolder and the FIFO are not,
// which leaves exactly two entries.
TEST_F(ListFilesTest, ListsHiddenFilesAndSkipsFoldersAndFifos) {
  WriteBytes(Folder() / ".hidden", "");
  WriteBytes(Folder() / "plain.txt", "");
  std::filesystem::create_directory(Folder() / "sub");
  ASSERT_EQ(::mkfifo((Folder() / "fifo").c_str(), 0600), 0);

  const FileList list = ListFiles(files_, Folder(), "*.*");
  EXPECT_EQ(list.UpperBound(), 2);
  EXPECT_EQ(Names(list), (std::set<std::string>{".hidden", "plain.txt"}));
}

// Listing asks only what a file is, which needs no read permission; the
// list is taken by a user who may not read the file (root may read all,
// so as root it is taken as nobody).
TEST_F(ListFilesTest, ListsFilesTheUserCannotRead) {
  WriteBytes(Folder() / "readable.txt", "");
  WriteBytes(Folder() / "unreadable.txt", "");
  ASSERT_EQ(::chmod((Folder() / "unreadable.txt").c_str(), 0), 0);
  // Lets another user pass through the temporary folder, so a child running as that user can still
  // reach the list folder.
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
  // Runs in a forked child so that dropping to nobody as root leaves the test process unchanged.
  // The child's exit code is the result: 2 if it cannot switch user, 1 if the names differ.
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(2);
    const bool listed = Names(ListFiles(files_, Folder(), "*.*")) ==
                        std::set<std::string>{"readable.txt", "unreadable.txt"};
    ::_exit(listed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unreadable file was left out";
}

// The folder is recreated on each pass, so the first path exists but is empty while the second is
// never made. Both give UpperBound 0 and an empty entry at index 0.
TEST_F(ListFilesTest, EmptyOrMissingFolderGivesTheSingleEmptyEntry) {
  for (const auto& folder : {Folder(), folder_.Path() / "missing"}) {
    std::filesystem::create_directories(Folder());
    const FileList list = ListFiles(files_, folder, "*.*");
    EXPECT_EQ(list.UpperBound(), 0) << folder;
    EXPECT_EQ(list[0], "") << folder;
  }
}

// The counts sit at and just past 100 and 150, and past 200, and each pass adds only the files
// still missing. Every name must survive however the list grows to hold them.
TEST_F(ListFilesTest, KeepsEveryNameAcrossGrowth) {
  std::set<std::string> created;
  for (const size_t count : {1, 100, 101, 150, 151, 201}) {
    while (created.size() < count) {
      const std::string name = "file" + std::to_string(created.size());
      WriteBytes(Folder() / name, "");
      created.insert(name);
    }
    const FileList list = ListFiles(files_, Folder(), "*.*");
    EXPECT_EQ(list.UpperBound(), static_cast<int>(count));
    EXPECT_EQ(Names(list), created) << count << " files";
  }
}

// Does nothing when asked to pump events, so recording needs no UI loop.
class NoEvents : public EventPump {
 public:
  void PumpEvents(double) override {}
};

// Reverses the scrambling with the program's own kScrambleKey.
std::string Unscramble(std::string_view scrambled) {
  return testing::Unscramble(scrambled, kScrambleKey);
}

// Splits at every '|'. Once find returns npos, substr takes the rest of the text and the loop
// ends. Adjacent bars or a bar at either end add an empty part.
std::set<std::string> SplitAtBars(const std::string& text) {
  std::set<std::string> parts;
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    parts.insert(text.substr(start, bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

class SampleInventoryTest : public ::testing::Test {
 protected:
  std::filesystem::path ProgramFolder() const { return folder_.Path() / "program"; }
  std::filesystem::path Samples() const { return ProgramFolder() / "Samples"; }

  // What a later start finds under Snapshot.
  std::string StoredSnapshot() {
    return FileSettingsStore(folder_.Path() / "config")
        .GetSetting(kSettingsApplication, kSettingsSection, kSnapshotKey, "(absent)");
  }

  // Builds a new store and Settings on each call, so each recording starts from the file on disk.
  // RecordingBoxes collects any message boxes, and none may be shown.
  void Record() {
    FileSettingsStore store(folder_.Path() / "config");
    testing::FakeForm form;
    testing::RecordingBoxes boxes;
    const NumberText numbers;
    Settings settings(form, store, boxes, numbers);
    NoEvents pump;
    RecordSampleInventory(OptionalFiles(ProgramFolder(), {}), files_, Windows1252(), pump,
                          settings);
    EXPECT_TRUE(boxes.shown.empty());
  }

  TempFolder folder_;
  PosixFileSystem files_;
};

// The hidden file is recorded and the subfolder is not. The stored text must differ from its
// unscrambled form, which is the full paths joined by bars in any order.
TEST_F(SampleInventoryTest, StoresTheScrambledPathsOfTheSampleFiles) {
  WriteBytes(Samples() / "a.txt", "a");
  WriteBytes(Samples() / "b.txt", "b");
  WriteBytes(Samples() / ".hidden", "h");
  std::filesystem::create_directory(Samples() / "sub");

  Record();

  const std::string snapshot = StoredSnapshot();
  const std::string inventory = Unscramble(snapshot);
  EXPECT_NE(snapshot, inventory);
  EXPECT_EQ(SplitAtBars(inventory),
            (std::set<std::string>{(Samples() / ".hidden").string(), (Samples() / "a.txt").string(),
                                   (Samples() / "b.txt").string()}));
}

// With no Samples folder, and then with one holding only a subfolder, the snapshot is stored as
// empty text. StoredSnapshot would return "(absent)" if nothing were stored.
TEST_F(SampleInventoryTest, StoresEmptyTextWithoutSampleFiles) {
  Record();
  EXPECT_EQ(StoredSnapshot(), "") << "missing Samples folder";
  std::filesystem::create_directories(Samples() / "only-a-folder");
  Record();
  EXPECT_EQ(StoredSnapshot(), "") << "Samples folder without files";
}

}  // namespace
}  // namespace tindrel
