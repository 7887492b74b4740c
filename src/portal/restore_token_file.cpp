#include "portal/restore_token_file.h"

#include <cstdlib>
#include <system_error>

#include "posix/whole_file.h"

namespace tindrel {

namespace {

std::filesystem::path StateHome() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && std::filesystem::path(state).is_absolute()) return state;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".local" / "state";
}

}  // namespace

std::filesystem::path RestoreTokenFile::DefaultPath() {
  return StateHome() / "tindrel" / "portal-restore-token";
}

std::string RestoreTokenFile::Read() const {
  try {
    struct stat status {};
    const std::string content = ReadWholeFile(path_, status);
    return content.substr(0, content.find('\n'));
  } catch (const std::system_error&) {
    return {};
  }
}

bool RestoreTokenFile::Write(const std::string& token) const {
  try {
    ReplaceFileDurably(path_, token + "\n", 0600);  // the user's grant: the user's alone
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace tindrel
