/*
 * Checks the POSIX file system wrapper against a temporary folder that holds a plain file, a
 * hidden file, a subfolder, a FIFO, links to a file and to a folder, and a dangling link. One
 * table test gives the existence, openability and ordinariness answers for each kind of entry. The
 * other tests cover name patterns, listing order, missing folders and the error raised for a
 * folder that cannot be listed.
 */
#include "posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// A folder holding one of each kind of entry.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  // The link targets are relative, so they resolve inside this folder. "dangling" points at a name
  // that is never created.
  void SetUp() override {
    WriteBytes(At("a.txt"), "a");
    WriteBytes(At(".hidden"), "h");
    WriteBytes(At("README"), "r");
    std::filesystem::create_directory(At("sub"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("a.txt", At("link-to-file"));
    std::filesystem::create_directory_symlink("sub", At("link-to-folder"));
    std::filesystem::create_symlink("missing", At("dangling"));
  }

  std::filesystem::path At(std::string_view name) const { return folder_.Path() / name; }

  // Listing keeps the folder's order, so whole-list comparisons sort both sides first.
  std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
  PosixFileSystem files_;
};

struct EntryCase {
  const char* name;
  bool exists;
  bool canOpen;
  bool ordinary;
};

// Links are followed: link-to-file answers like a.txt, and link-to-folder answers like sub. A
// folder, a FIFO and the device /dev/null cannot be opened, and a path below a file does not
// exist.
TEST_F(PosixFileSystemTest, AnswersForEachKindOfEntry) {
  const EntryCase cases[] = {
      {"a.txt", true, true, true},          {".hidden", true, true, true},
      {"sub", true, false, false},          {"fifo", true, false, false},
      {"link-to-file", true, true, true},   {"link-to-folder", true, false, false},
      {"dangling", false, false, false},    {"missing", false, false, false},
      {"a.txt/below", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files_.PathExists(At(c.name)), c.exists);
    EXPECT_EQ(files_.CanOpenFile(At(c.name)), c.canOpen);
    EXPECT_EQ(files_.IsOrdinaryFile(At(c.name)), c.ordinary);
  }
  EXPECT_FALSE(files_.CanOpenFile("/dev/null"));
}

// "*.*" also matches names without a dot, giving the same list as "*", and "?" matches one
// character. The dangling link and the FIFO are listed, while sub and link-to-folder are not.
TEST_F(PosixFileSystemTest, EnumeratesFilesMatchingWindowsStylePatterns) {
  const std::vector<std::string> everything{".hidden",  "README", "a.txt",
                                            "dangling", "fifo",   "link-to-file"};
  EXPECT_EQ(Sorted(files_.EnumerateFiles(folder_.Path(), "*.*")), everything);
  EXPECT_EQ(Sorted(files_.EnumerateFiles(folder_.Path(), "*")), everything);
  EXPECT_EQ(files_.EnumerateFiles(folder_.Path(), "*.txt"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(files_.EnumerateFiles(folder_.Path(), "?EADME"), std::vector<std::string>{"README"});
  EXPECT_TRUE(files_.EnumerateFiles(folder_.Path(), "zzz*").empty());
}

// Expects names in the order directory_iterator yields them. Entries that resolve to a folder,
// links included, are dropped on both sides.
TEST_F(PosixFileSystemTest, KeepsTheOrderOfTheFolder) {
  for (int i = 0; i < 30; ++i) WriteBytes(At("n" + std::to_string(i)), "");
  std::vector<std::string> folderOrder;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
    if (!std::filesystem::is_directory(entry.path()))
      folderOrder.push_back(entry.path().filename());
  EXPECT_EQ(files_.EnumerateFiles(folder_.Path(), "*"), folderOrder);
}

// A path that does not exist and a path that is a file both give an empty list, not an error.
TEST_F(PosixFileSystemTest, MissingFolderGivesNoNames) {
  EXPECT_TRUE(files_.EnumerateFiles(At("missing"), "*.*").empty());
  EXPECT_TRUE(files_.EnumerateFiles(At("a.txt"), "*.*").empty());
}

// Two links pointing at each other make the folder unreachable without its being absent. The
// message names the path and carries the system's text for ELOOP.
TEST_F(PosixFileSystemTest, UnreadableFolderThrowsNamingIt) {
  std::filesystem::create_symlink("loop-b", At("loop-a"));
  std::filesystem::create_symlink("loop-a", At("loop-b"));
  try {
    files_.EnumerateFiles(At("loop-a"), "*.*");
    FAIL() << "a symlink loop was listed";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot list the folder " + At("loop-a").string() +
                                               ": Too many levels of symbolic links");
  }
}

}  // namespace
}  // namespace tindrel
