#include "posix/shared_starting_states.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace tindrel {

namespace {

// Byte 0 of the file is the turn to join, held only while joining; byte 1
// is held shared by every run that blinks.
constexpr off_t kTurnByte = 0;
constexpr off_t kBlinkingByte = 1;

bool LockByte(int fd, off_t byte, short type, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// "CNS", each '0' or '1'; nothing for anything else.
std::optional<AllLockStates> ReadRecord(int fd) {
  char bytes[kLockCount] = {};
  if (::pread(fd, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return std::nullopt;
  AllLockStates states{};
  for (size_t i = 0; i < kLockCount; ++i) {
    if (bytes[i] != '0' && bytes[i] != '1') return std::nullopt;
    states[i] = bytes[i] == '1';
  }
  return states;
}

bool WriteRecord(int fd, const AllLockStates& states) {
  char bytes[kLockCount];
  for (size_t i = 0; i < kLockCount; ++i) bytes[i] = states[i] ? '1' : '0';
  return ::pwrite(fd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
}

}  // namespace

AllLockStates SharedStartingStates::Join(const AllLockStates& now) {
  Leave();
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd_ < 0) return now;
  AllLockStates states = now;
  if (!LockByte(fd_, kTurnByte, F_WRLCK, true)) {
    Leave();
    return now;
  }
  if (LockByte(fd_, kBlinkingByte, F_WRLCK, false)) {
    // No other run blinks: what this one found is what all will put back.
    if (!WriteRecord(fd_, now)) {
      Leave();
      return now;
    }
  } else if (const auto recorded = ReadRecord(fd_)) {
    states = *recorded;
  }
  LockByte(fd_, kBlinkingByte, F_RDLCK, false);
  LockByte(fd_, kTurnByte, F_UNLCK, false);
  return states;
}

void SharedStartingStates::Leave() {
  if (fd_ < 0) return;
  ::close(fd_);  // lets go of its locks
  fd_ = -1;
}

}  // namespace tindrel
