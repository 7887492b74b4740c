#include "portal/restore_token_file.h"

#include <stdexcept>
#include <system_error>

#include "posix/whole_file.h"
#include "posix/xdg_folders.h"

namespace tindrel {

namespace {

// A token is a short line; anything far longer is no file of ours.
constexpr size_t kMostTokenBytes = 64 * 1024;

}  // namespace

std::filesystem::path RestoreTokenFile::DefaultPath() {
  try {
    return StateHome() / "tindrel" / "portal-restore-token";
  } catch (const std::runtime_error&) {
    return {};  // no home: the desktop asks every time
  }
}

std::string RestoreTokenFile::Read() const {
  if (path_.empty()) return {};
  try {
    struct stat status {};
    const std::string content = ReadWholeFile(path_, status, kMostTokenBytes);
    return content.substr(0, content.find('\n'));
  } catch (const std::system_error&) {
    return {};
  } catch (const FileRefused&) {
    return {};
  }
}

bool RestoreTokenFile::Write(const std::string& token) const {
  if (path_.empty()) return false;
  try {
    ReplaceFileDurably(path_, token + "\n", 0600);  // the user's grant: the user's alone
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace tindrel
