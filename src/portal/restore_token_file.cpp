#include "portal/restore_token_file.h"

#include <stdexcept>
#include <system_error>

#include "common/runtime_error.h"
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
    const std::string content = ReadRegularFile(path_, kMostTokenBytes, "restore token");
    return content.substr(0, content.find('\n'));
  } catch (const RuntimeError&) {
    return {};  // none, or none of ours: the desktop asks again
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
