#include "posix/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace tindrel {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{2};

// When the folder's entries last changed: a holder that is saving moves it.
timespec LastChange(int folder) {
  struct stat status {};
  ::fstat(folder, &status);
  return status.st_mtim;
}

bool operator!=(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec || a.tv_nsec != b.tv_nsec;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!fd_.IsOpen()) throw std::system_error(errno, std::generic_category());
  auto giveUpAt = std::chrono::steady_clock::now() + patience;
  timespec seenChange = LastChange(fd_.Get());
  while (::flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    const bool held = error == EWOULDBLOCK;
    if (!held || std::chrono::steady_clock::now() >= giveUpAt) {
      if (held) throw FolderBusy("another process has kept it locked for too long");
      throw std::system_error(error, std::generic_category());
    }
    std::this_thread::sleep_for(kRetryEvery);
    // Holders that keep saving are making progress: wait for them as long
    // as they do. Only a holder that does nothing runs out our patience.
    if (const timespec change = LastChange(fd_.Get()); change != seenChange) {
      seenChange = change;
      giveUpAt = std::chrono::steady_clock::now() + patience;
    }
  }
}

}  // namespace tindrel
