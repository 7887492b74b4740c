// Where the desktop's restore token is kept, and how.
#include "portal/restore_token_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Sets or unsets a variable for the test's duration.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct PathCase {
  std::optional<std::string> stateHome;
  std::optional<std::string> home;
  std::string path;
};

TEST(RestoreTokenFileTest, LivesInTheStateFolder) {
  const PathCase cases[] = {
      {"/srv/state", "/home/ann", "/srv/state/tindrel/portal-restore-token"},
      {std::nullopt, "/home/ann", "/home/ann/.local/state/tindrel/portal-restore-token"},
      {"", "/home/ann", "/home/ann/.local/state/tindrel/portal-restore-token"},
      // A relative folder is not to be used, as for every XDG folder.
      {"state", "/home/ann", "/home/ann/.local/state/tindrel/portal-restore-token"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    ScopedVariable stateHome("XDG_STATE_HOME", c.stateHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(RestoreTokenFile::DefaultPath(), c.path);
  }
}

TEST(RestoreTokenFileTest, KeepsTheTokenForTheUserAlone) {
  TempFolder folder;
  const auto path = folder.Path() / "state" / "tindrel" / "portal-restore-token";
  RestoreTokenFile tokens(path);
  EXPECT_EQ(tokens.Read(), "");
  ASSERT_TRUE(tokens.Write("6b2d0c1e-token"));
  EXPECT_EQ(tokens.Read(), "6b2d0c1e-token");
  ASSERT_TRUE(tokens.Write("second"));
  EXPECT_EQ(ReadBytes(path), "second\n");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(RestoreTokenFileTest, AStateFolderThatCannotBeMadeIsNoFailure) {
  TempFolder folder;
  WriteBytes(folder.Path() / "file", "x");
  RestoreTokenFile tokens(folder.Path() / "file" / "tindrel" / "portal-restore-token");
  EXPECT_FALSE(tokens.Write("token"));
  EXPECT_EQ(tokens.Read(), "");
}

}  // namespace
}  // namespace tindrel
