#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>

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

class SharedSettingsFile : public ::testing::Test {
 protected:
  std::filesystem::path SettingsFile() const { return folder_.Path() / "Quenvar" / "Tindrel.conf"; }

  mode_t Permissions() const {
    struct stat status {};
    EXPECT_EQ(::stat(SettingsFile().c_str(), &status), 0);
    return status.st_mode & 07777;
  }

  TempFolder folder_;
  FileSettingsStore store_{folder_.Path()};
};

struct LineCase {
  const char* name;
  std::string before;
  std::string key;
  std::string after;  // once the key is saved as "new"
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

const LineCase kLineCases[] = {
    {"NewKeyGoesAtTheEnd", "# mine\nText2=1\n", "Text1", "# mine\nText2=1\nText1=new\n"},
    {"CutOffLastLineStaysALine", "# mine\nText2=1", "Text1", "# mine\nText2=1\nText1=new\n"},
    {"OnlyTheValueChanges", "a\nText1=old\nb\n", "Text1", "a\nText1=new\nb\n"},
    {"WindowsLineEndsStay", "a\r\nText1=old\r\nb\r\n", "Text1", "a\r\nText1=new\r\nb\r\n"},
    {"AddedLineInAWindowsFileEndsAsItsLines", "a\r\nText2=1\r\n", "Text1",
     "a\r\nText2=1\r\nText1=new\r\n"},
    {"CutOffLastLineOfAWindowsFile", "a\r\nText2=1", "Text1", "a\r\nText2=1\r\nText1=new\r\n"},
    {"KeyInAnotherCase", "TEXT1=old\n", "Text1", "TEXT1=new\n"},
    {"KeyWrittenInAnotherCase", "Text1=old\n", "tEXT1", "Text1=new\n"},
    {"TheLineThatCountsChanges", "Text1=first\ntext1=last\n", "Text1", "Text1=first\ntext1=new\n"},
    {"ByteOrderMarkStays", "\xEF\xBB\xBFText1=old\n", "Text1", "\xEF\xBB\xBFText1=new\n"},
    {"CommentsUnknownKeysAndJunkStay",
     "# note\n; ini comment\n[Section]\nUnknown=\\q\n\xff\xfe\nText21=C:\\x\nText1=old\n#Text1=x\n",
     "Text1",
     "# note\n; ini "
     "comment\n[Section]\nUnknown=\\q\n\xff\xfe\nText21=C:\\x\nText1=new\n#Text1=x\n"},
    {"BrokenLineOfTheSameKeyStays", "Text21=C:\\x\n", "Text21", "Text21=C:\\x\nText21=new\n"},
    {"BlanksAroundTheSignStay", "Text1 = old\n\tText2\t=\t1\n", "Text1",
     "Text1 = new\n\tText2\t=\t1\n"},
    {"UntouchedValuesKeepTheirBytes", "Text2=\\xFF\\xC0\\x80 \xff\nText1=old\n", "Text1",
     "Text2=\\xFF\\xC0\\x80 \xff\nText1=new\n"},
};

class SettingsFileLines : public SharedSettingsFile,
                          public ::testing::WithParamInterface<LineCase> {};

TEST_P(SettingsFileLines, ASaveChangesOnlyItsOwnKey) {
  WriteBytes(SettingsFile(), GetParam().before);
  store_.SaveSetting(kApp, kSection, GetParam().key, "new");
  EXPECT_EQ(ReadBytes(SettingsFile()), GetParam().after);
  EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, GetParam().key, ""),
            "new");
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// By hand a line is often "key = value": the blanks are neither key nor
// value. Without blanks before the sign the value is as written, as the
// store writes a value that begins with a blank.
TEST_F(SharedSettingsFile, BlanksAroundTheSignOfAHandWrittenLineAreNotPartOfKeyOrValue) {
  WriteBytes(SettingsFile(), "Text21 = 2.5\n  Text22\t=  \n Text23 =1 \nText1= .5\n");
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", "x"), "2.5");
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text22", "x"), "");
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text23", "x"), "1 ");
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text1", "x"), " .5");
}

// A value that starts with a blank, saved into such a line, is read back
// with its blank, and the line keeps the hand's blanks.
TEST_F(SharedSettingsFile, AValueStartingWithABlankSurvivesAHandWrittenLine) {
  for (const std::string value : {" 3", "  3 ", " ", "\t3"}) {
    SCOPED_TRACE(value);
    WriteBytes(SettingsFile(), "Text21 = 2.5\n");
    FileSettingsStore(folder_.Path()).SaveSetting(kApp, kSection, "Text21", value);
    EXPECT_TRUE(ReadBytes(SettingsFile()).starts_with("Text21 = "));
    EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, "Text21", "x"), value);
  }
}

TEST_F(SharedSettingsFile, KeysMatchWithoutRegardToCase) {
  WriteBytes(SettingsFile(), "CHECK1=0\ntext21=1.5\n");
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Check1", "1"), "0");
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", "0.3"), "1.5");
}

struct HandEdit {
  const char* name;
  void (*edit)(const std::filesystem::path& file);
};

// Each keeps the file's size, so only the times or the inode tell.
const HandEdit kHandEdits[] = {
    {"InPlace",
     [](const auto& file) { WriteBytes(file, ReadBytes(file).replace(0, 8, "Text2=7\n")); }},
    {"ByReplacing",
     [](const auto& file) {
       const auto replacement = file.parent_path() / "edited";
       WriteBytes(replacement, ReadBytes(file).replace(0, 8, "Text2=7\n"));
       std::filesystem::rename(replacement, file);
     }},
};

TEST_F(SharedSettingsFile, AnEditMadeWhileTheStoreIsInUseSurvivesTheNextSave) {
  for (const auto& edit : kHandEdits) {
    SCOPED_TRACE(edit.name);
    WriteBytes(SettingsFile(), "#123456\nText21=1\n");
    FileSettingsStore store(folder_.Path());
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Text21", ""), "1");
    edit.edit(SettingsFile());
    store.SaveSetting(kApp, kSection, "Text21", "2");
    EXPECT_EQ(ReadBytes(SettingsFile()), "Text2=7\nText21=2\n");
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Text2", ""), "7");
  }
}

// Saving the text a store read is no change, unless the file changed on
// disk since; an edit just after the file was written can share its time
// stamps (here it takes the key's line away), and is still seen.
TEST_F(SharedSettingsFile, SavingTheTextReadAgainAfterAnEditPutsItBack) {
  for (const auto& edit : kHandEdits) {
    SCOPED_TRACE(edit.name);
    WriteBytes(SettingsFile(), "Text21=1\nText22=2\n");
    FileSettingsStore store(folder_.Path());
    EXPECT_EQ(store.GetSetting(kApp, kSection, "Text21", ""), "1");
    edit.edit(SettingsFile());
    store.SaveSetting(kApp, kSection, "Text21", "1");
    FileSettingsStore reader(folder_.Path());
    for (const auto& [key, value] : {std::pair{"Text21", "1"}, {"Text2", "7"}, {"Text22", "2"}})
      EXPECT_EQ(reader.GetSetting(kApp, kSection, key, ""), value) << key;
  }
}

TEST_F(SharedSettingsFile, TwoStoresTakingTurnsKeepEachOthersKeys) {
  FileSettingsStore other(folder_.Path());
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", "0.3"), "0.3");
  EXPECT_EQ(other.GetSetting(kApp, kSection, "Text22", "0.3"), "0.3");
  store_.SaveSetting(kApp, kSection, "Text21", "1");
  other.SaveSetting(kApp, kSection, "Text22", "2");
  store_.SaveSetting(kApp, kSection, "Text23", "3");
  FileSettingsStore reader(folder_.Path());
  for (const auto& [key, value] : {std::pair{"Text21", "1"}, {"Text22", "2"}, {"Text23", "3"}})
    EXPECT_EQ(reader.GetSetting(kApp, kSection, key, ""), value) << key;
}

TEST_F(SharedSettingsFile, TwoProcessesSavingAtOnceLoseNoKey) {
  constexpr int kSaves = 150;
  store_.SaveSetting(kApp, kSection, "Start", "1");  // both find the file
  const auto typist = [this](const char* prefix) {
    FileSettingsStore store(folder_.Path());
    for (int i = 0; i < kSaves; ++i)
      store.SaveSetting(kApp, kSection, prefix + std::to_string(i), std::to_string(i));
  };
  pid_t children[2] = {};
  const char* prefixes[2] = {"A", "B"};
  for (int child = 0; child < 2; ++child) {
    children[child] = ::fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      try {
        typist(prefixes[child]);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  FileSettingsStore reader(folder_.Path());
  int lost = 0;
  for (const char* prefix : prefixes)
    for (int i = 0; i < kSaves; ++i)
      if (reader.GetSetting(kApp, kSection, prefix + std::to_string(i), "") != std::to_string(i))
        ++lost;
  EXPECT_EQ(lost, 0);
}

// A file that settled before it was read lets a save of the text it holds
// skip the write; an edit by another store since is still seen, and the
// saved text goes back in.
TEST_F(SharedSettingsFile, TheUnchangedSaveShortcutSeesAnEditOfASettledFile) {
  WriteBytes(SettingsFile(), "Text21=1\n");
  // Settled means changed over 3 s before it was read, by the file's own
  // change time, which no program can set back.
  struct stat status {};
  ASSERT_EQ(::stat(SettingsFile().c_str(), &status), 0);
  while (std::time(nullptr) - status.st_ctim.tv_sec <= 3) ::usleep(50'000);
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", ""), "1");
  FileSettingsStore(folder_.Path()).SaveSetting(kApp, kSection, "Text21", "2");
  store_.SaveSetting(kApp, kSection, "Text21", "1");
  EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, "Text21", ""), "1");
}

// A holder of the folder's lock that keeps working, longer than a save's
// patience, is waited for: the save then works.
TEST_F(SharedSettingsFile, AHolderThatKeepsChangingTheFolderIsWaitedFor) {
  WriteBytes(SettingsFile(), "Text21=1\n");
  const auto folder = SettingsFile().parent_path();
  int ready[2] = {};
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    // 5 s of work, a new file every half second: more than the 3 s a
    // save waits for a holder that does nothing.
    for (int step = 0; step < 10; ++step) {
      ::usleep(500'000);
      WriteBytes(folder / ("work" + std::to_string(step)), "");
    }
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_NO_THROW(store_.SaveSetting(kApp, kSection, "Text21", "2"));
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(FileSettingsStore(folder_.Path()).GetSetting(kApp, kSection, "Text21", ""), "2");
}

// A process stopped in the middle of a save (SIGSTOP, a debugger) keeps
// the lock: the save gives up with a write failure instead of freezing the
// window, and saves work again once the holder lets go.
TEST_F(SharedSettingsFile, ALockHeldByAStoppedProcessFailsTheSaveInsteadOfHanging) {
  WriteBytes(SettingsFile(), "Text21=1\n");
  StoppedLockHolder holder(SettingsFile().parent_path());
  try {
    store_.SaveSetting(kApp, kSection, "Text21", "2");
    ADD_FAILURE() << "the save did not fail";
  } catch (const SettingsWriteError& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot write " + SettingsFile().string() +
                                               ": another process has kept it locked for too long");
  }
  EXPECT_EQ(ReadBytes(SettingsFile()), "Text21=1\n");
  holder.LetGo();
  store_.SaveSetting(kApp, kSection, "Text21", "3");
  EXPECT_EQ(ReadBytes(SettingsFile()), "Text21=3\n");
}

TEST_F(SharedSettingsFile, AReadOnlyFileCannotBeWrittenAndStaysAsItIs) {
  WriteBytes(SettingsFile(), "Text21=1\n");
  std::filesystem::permissions(SettingsFile(), std::filesystem::perms(0444));
  store_.SaveSetting(kApp, kSection, "Text21", "1");  // nothing to change, nothing to refuse
  try {
    store_.SaveSetting(kApp, kSection, "Text21", "2");
    ADD_FAILURE() << "the save did not fail";
  } catch (const SettingsWriteError& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "cannot write " + SettingsFile().string() + ": the file is read-only");
  }
  EXPECT_EQ(ReadBytes(SettingsFile()), "Text21=1\n");
  EXPECT_EQ(Permissions(), 0444u);
  EXPECT_EQ(store_.GetSetting(kApp, kSection, "Text21", ""), "1");
}

TEST_F(SharedSettingsFile, ReplacingTheFileKeepsItsPermissions) {
  for (const mode_t mode : {0600, 0640, 0644, 0664}) {
    WriteBytes(SettingsFile(), "Text21=1\n");
    std::filesystem::permissions(SettingsFile(), std::filesystem::perms(mode));
    store_.SaveSetting(kApp, kSection, "Text21", std::to_string(mode));
    EXPECT_EQ(Permissions(), mode) << std::oct << mode;
    std::filesystem::permissions(SettingsFile(), std::filesystem::perms(0600));
    EXPECT_EQ(ReadBytes(SettingsFile()), "Text21=" + std::to_string(mode) + "\n");
  }
}

}  // namespace
}  // namespace tindrel
