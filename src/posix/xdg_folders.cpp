/*
 * Finds the user's home and XDG base folders from the environment, falling back on the password
 * database and fixed paths under home.
 */
#include "posix/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tindrel {

namespace {

std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& underHome) {
  const char* value = std::getenv(variable);
  // An empty or relative value, such as "cfg", is not absolute, so the folder under home is used
  // instead.
  if (value != nullptr && std::filesystem::path(value).is_absolute()) return value;
  return HomeFolder() / underHome;
}

}  // namespace

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  // getpwuid_r writes the entry's strings into this buffer; an entry that does not fit leaves
  // found null and ends in the throw.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  throw std::runtime_error("cannot find the home folder: HOME is not set");
}

std::filesystem::path ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path DataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path StateHome() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

}  // namespace tindrel
