/*
 * Opens the lock file at construction; TryTake then loops on a non-blocking exclusive flock until
 * the locked file is still the one the path names, reopening when it is not. Once held_ is set,
 * the destructor or RemoveIfHeld unlinks the path, and Identity names the open file by device and
 * inode.
 */
#include "posix/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tindrel {

namespace {

std::runtime_error Failed(const char* what, const std::filesystem::path& path, int error) {
  return std::runtime_error(std::string("the lock file ") + path.string() + " cannot be " + what +
                            " (" + std::strerror(error) + ")");
}

}  // namespace

InstanceLock::InstanceLock(std::filesystem::path path) : path_(std::move(path)) { Open(); }

InstanceLock::~InstanceLock() { RemoveIfHeld(); }

void InstanceLock::Open() {
  fd_.Reset(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd_.IsOpen()) throw Failed("opened", path_, errno);
}

bool InstanceLock::TryTake() {
  for (;;) {
    if (::flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      // Another process holds it; held_ stays false and a later call may try again.
      if (errno == EWOULDBLOCK) return false;
      throw Failed("locked", path_, errno);
    }
    // The holder before may have removed the file as it ended, after this
    // process opened it: a lock on a removed file keeps no one out.
    if (PathStillNamesTheOpenFile()) break;
    fd_.Reset();
    // Reopens whatever file the path names now, creating one if there is none, and locks that one
    // instead.
    Open();
  }
  held_ = true;
  return true;
}

bool InstanceLock::PathStillNamesTheOpenFile() const {
  struct stat open {
  }, named{};
  return ::fstat(fd_.Get(), &open) == 0 && ::stat(path_.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::string InstanceLock::Identity() const {
  struct stat open {};
  ::fstat(fd_.Get(), &open);
  return std::to_string(open.st_dev) + "-" + std::to_string(open.st_ino);
}

void InstanceLock::RemoveIfHeld() const noexcept {
  if (held_) ::unlink(path_.c_str());
}

}  // namespace tindrel
