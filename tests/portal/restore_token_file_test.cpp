// Where the desktop's restore token is kept, and how.
#include "portal/restore_token_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "scoped_environment.h"
#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::ReadBytes;
using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::WriteBytes;

// Each optional is an environment variable's value, with nullopt meaning unset. path is the
// expected DefaultPath.
struct PathCase {
  std::optional<std::string> stateHome;
  std::optional<std::string> home;
  std::string path;
};

// XDG_STATE_HOME is used only when it is set, non-empty and absolute. Otherwise the path falls
// back to .local/state under HOME.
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
    // ScopedEnvironment sets or unsets the variable for one loop pass, so one case's values do not
    // leak into the next.
    ScopedEnvironment stateHome("XDG_STATE_HOME", c.stateHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(RestoreTokenFile::DefaultPath(), c.path);
  }
}

// Without HOME the account's home folder is taken, never the working folder.
TEST(RestoreTokenFileTest, WithoutHomeLivesInTheAccountsHomeFolder) {
  // The expected folder comes from the password database entry of the current user id.
  const std::filesystem::path accountHome = ::getpwuid(::getuid())->pw_dir;
  for (const std::optional<std::string>& home :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    // A relative XDG_STATE_HOME is set so that the fallback to the home folder is the path under
    // test.
    ScopedEnvironment stateHome("XDG_STATE_HOME", "relative/state");
    ScopedEnvironment unsetHome("HOME", home);
    EXPECT_EQ(RestoreTokenFile::DefaultPath(),
              accountHome / ".local/state/tindrel/portal-restore-token");
  }
}

TEST(RestoreTokenFileTest, KeepsTheTokenForTheUserAlone) {
  TempFolder folder;
  const auto path = folder.Path() / "state" / "tindrel" / "portal-restore-token";
  RestoreTokenFile tokens(path);
  EXPECT_EQ(tokens.Read(), "");
  // Write returns whether it succeeded. The file keeps a trailing newline that Read does not
  // return, and only its owner may read or write it (0600).
  ASSERT_TRUE(tokens.Write("6b2d0c1e-token"));
  EXPECT_EQ(tokens.Read(), "6b2d0c1e-token");
  ASSERT_TRUE(tokens.Write("second"));
  EXPECT_EQ(ReadBytes(path), "second\n");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A regular file stands where the state folder should go, so the folders cannot be made. Write
// returns false without throwing, and Read gives an empty token.
TEST(RestoreTokenFileTest, AStateFolderThatCannotBeMadeIsNoFailure) {
  TempFolder folder;
  WriteBytes(folder.Path() / "file", "x");
  RestoreTokenFile tokens(folder.Path() / "file" / "tindrel" / "portal-restore-token");
  EXPECT_FALSE(tokens.Write("token"));
  EXPECT_EQ(tokens.Read(), "");
}

}  // namespace
}  // namespace tindrel
