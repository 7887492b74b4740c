#include "posix/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tindrel {

namespace {

// An environment variable that holds an absolute path; relative ones are
// ignored, as the XDG rules ask.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::runtime_error Unusable(const std::filesystem::path& folder, const std::string& why) {
  return std::runtime_error("the folder " + folder.string() + " " + why);
}

// Only this user may put files there: a folder of this user's that no one
// else may enter. A link is followed only where the user set the path.
enum class Link { Followed, Refused };
std::filesystem::path CheckedPrivate(const std::filesystem::path& folder, Link link) {
  struct stat status {};
  if ((link == Link::Followed ? ::stat(folder.c_str(), &status)
                              : ::lstat(folder.c_str(), &status)) != 0)
    throw Unusable(folder, std::string("cannot be read (") + std::strerror(errno) + ")");
  if (!S_ISDIR(status.st_mode)) throw Unusable(folder, "is not a folder");
  if (status.st_uid != ::geteuid()) throw Unusable(folder, "belongs to another user");
  if ((status.st_mode & 077) != 0) throw Unusable(folder, "is open to other users");
  return folder;
}

// A folder in the shared temporary folder, which others could have made
// first.
std::filesystem::path PrivateFolderIn(const std::filesystem::path& parent) {
  const std::filesystem::path folder = parent / ("tindrel-runtime-" + std::to_string(::geteuid()));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw Unusable(folder, std::string("cannot be made (") + std::strerror(errno) + ")");
  return CheckedPrivate(folder, Link::Refused);
}

}  // namespace

std::filesystem::path UserRuntimeFolder() {
  if (auto runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR"); !runtime.empty())
    return CheckedPrivate(runtime, Link::Followed);
  auto temporary = AbsoluteFromEnvironment("TMPDIR");
  return PrivateFolderIn(temporary.empty() ? std::filesystem::path("/tmp") : temporary);
}

}  // namespace tindrel
