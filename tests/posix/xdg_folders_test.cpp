/*
 * Checks that ConfigHome, DataHome and StateHome each choose their folder the same way. They use
 * the XDG variable when it is absolute, otherwise a non-empty HOME plus the folder's fixed
 * subpath, otherwise the account's home from the password database. Every row of the case table
 * runs for each of the three folders, with ScopedEnvironment setting or unsetting both variables
 * for that one iteration.
 */
#include "posix/xdg_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "scoped_environment.h"

namespace tindrel {
namespace {

using testing::ScopedEnvironment;

struct Folder {
  const char* variable;
  std::function<std::filesystem::path()> find;
  const char* underHome;
};

struct EnvironmentCase {
  std::optional<std::string> variable;
  std::optional<std::string> home;
  std::optional<std::string> expected;  // nullopt: under the account's home folder
};

TEST(XdgFolders, AnAbsoluteVariableElseTheHomeFolderElseTheAccountsHome) {
  // Read from the password database, this is the answer when neither variable gives a usable path.
  const std::filesystem::path accountHome = ::getpwuid(::getuid())->pw_dir;
  const Folder folders[] = {
      {"XDG_CONFIG_HOME", ConfigHome, ".config"},
      {"XDG_DATA_HOME", DataHome, ".local/share"},
      {"XDG_STATE_HOME", StateHome, ".local/state"},
  };
  const EnvironmentCase cases[] = {
      {"/srv/xdg", "/home/ann", "/srv/xdg"},  {std::nullopt, "/home/ann", "/home/ann/"},
      {"", "/home/ann", "/home/ann/"},        {"relative/xdg", "/home/ann", "/home/ann/"},
      {"/srv/xdg", std::nullopt, "/srv/xdg"}, {std::nullopt, std::nullopt, std::nullopt},
      {"relative/xdg", "", std::nullopt},
  };
  for (const Folder& folder : folders) {
    for (const EnvironmentCase& c : cases) {
      SCOPED_TRACE(std::string(folder.variable) + "=" + c.variable.value_or("(unset)") +
                   " HOME=" + c.home.value_or("(unset)"));
      const ScopedEnvironment variable(folder.variable, c.variable);
      // Both variables are put back when the iteration ends, in reverse order of setting.
      const ScopedEnvironment home("HOME", c.home);
      std::filesystem::path expected = c.expected ? *c.expected : (accountHome.string() + "/");
      // A trailing slash marks an expected path that still needs the folder's subpath. With
      // HOME=/home/ann, XDG_DATA_HOME expects /home/ann/.local/share, while /srv/xdg is expected
      // as it is.
      if (!c.expected || c.expected->ends_with('/')) expected /= folder.underHome;
      EXPECT_EQ(folder.find(), expected);
    }
  }
}

}  // namespace
}  // namespace tindrel
