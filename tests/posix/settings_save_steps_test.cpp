// The steps a save takes on the real file system, recorded by standing in
// for the C library's fsync and rename in this program: the order that
// keeps a power cut from leaving an empty file, and an edit by another
// program that lands while the save syncs.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "posix/file_settings_store.h"
#include "settings_section.h"
#include "temp_folder.h"

namespace {

std::vector<std::string> steps;
// Runs once, inside the first fsync of a file, when set.
std::function<void()> duringFirstFileSync;

std::string PathOf(int fd) {
  char path[4096];
  const ssize_t length =
      ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
  return length < 0 ? "?" : std::string(path, static_cast<size_t>(length));
}

template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  steps.push_back("fsync " + PathOf(fd));
  if (duringFirstFileSync && ::access(PathOf(fd).c_str(), F_OK) == 0 &&
      !std::filesystem::is_directory(PathOf(fd))) {
    const auto edit = std::move(duringFirstFileSync);
    duringFirstFileSync = nullptr;
    edit();
  }
  static auto* const next = Next<int(int)>("fsync");
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
  steps.push_back(std::string("rename ") + from + " " + to);
  static auto* const next = Next<int(const char*, const char*)>("rename");
  return next(from, to);
}

namespace tindrel {
namespace {

using testing::kApp;
using testing::kSection;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class SettingsSaveSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    steps.clear();
    duringFirstFileSync = nullptr;
  }
  std::filesystem::path Folder() const {
    return std::filesystem::canonical(folder_.Path()) / "Quenvar";
  }
  std::filesystem::path SettingsFile() const { return Folder() / "Tindrel.conf"; }

  TempFolder folder_;
  FileSettingsStore store_{folder_.Path()};
};

// A power cut leaves the old file or the new one: the new content is on
// disk before its name replaces the old, and the name is on disk before
// the save returns.
TEST_F(SettingsSaveSteps, TheTemporaryFileIsSyncedThenRenamedThenItsFolderSynced) {
  for (const bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists ? "over a file" : "a new file");
    std::filesystem::remove_all(Folder());
    if (fileExists) WriteBytes(SettingsFile(), "Text21=1\n");
    steps.clear();
    store_.SaveSetting(kApp, kSection, "Text21", fileExists ? "2" : "3");
    ASSERT_EQ(steps.size(), 3u) << ::testing::PrintToString(steps);
    const std::string temporary = steps[0].substr(std::string("fsync ").size());
    EXPECT_EQ(std::filesystem::path(temporary).parent_path(), Folder());
    EXPECT_TRUE(std::filesystem::path(temporary).filename().string().starts_with(".Tindrel.conf."));
    EXPECT_EQ(steps[1], "rename " + temporary + " " + SettingsFile().string());
    EXPECT_EQ(steps[2], "fsync " + Folder().string());
  }
}

// Another program rewrites the file by rename while ours is being synced:
// its edit is kept, and ours is made again from its file.
TEST_F(SettingsSaveSteps, AnEditThatLandsWhileTheSaveSyncsIsKept) {
  WriteBytes(SettingsFile(), "Text21=1\nText22=1\n");
  duringFirstFileSync = [&] {
    const auto replacement = Folder() / "edited";
    WriteBytes(replacement, "Text21=1\nText22=7\n");
    std::filesystem::rename(replacement, SettingsFile());
  };
  store_.SaveSetting(kApp, kSection, "Text21", "2");
  EXPECT_EQ(duringFirstFileSync, nullptr) << "the edit was never made";
  EXPECT_EQ(ReadBytes(SettingsFile()), "Text21=2\nText22=7\n");
  EXPECT_EQ(testing::NamesIn(Folder()), std::set<std::string>{"Tindrel.conf"});
}

}  // namespace
}  // namespace tindrel
