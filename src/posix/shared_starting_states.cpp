#include "posix/shared_starting_states.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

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

// The record: "CNS", each '0' or '1', then how the lights were driven,
// where a run told. Anything else there is no record.
constexpr size_t kLargestRecord = 4096;

std::optional<StartingStates> ReadRecord(int fd) {
  char bytes[kLargestRecord];
  const ssize_t size = ::pread(fd, bytes, sizeof bytes, 0);
  if (size < static_cast<ssize_t>(kLockCount)) return std::nullopt;
  StartingStates states;
  for (size_t i = 0; i < kLockCount; ++i) {
    if (bytes[i] != '0' && bytes[i] != '1') return std::nullopt;
    states.locks[i] = bytes[i] == '1';
  }
  states.lights.assign(bytes + kLockCount, static_cast<size_t>(size) - kLockCount);
  return states;
}

bool WriteAt(int fd, std::string_view bytes, off_t at) {
  return ::pwrite(fd, bytes.data(), bytes.size(), at) == static_cast<ssize_t>(bytes.size());
}

// Written over the old record, then cut to its length, and not at all
// when the old one says the same (as it does run after run on untouched
// locks): emptying the file first would free its block and take a new one,
// which on a disk file costs more than all the rest of joining. The cut
// needs no care in between, as only a run that holds the turn reads the
// record.
bool WriteRecord(int fd, const StartingStates& states) {
  if (const std::optional<StartingStates> recorded = ReadRecord(fd);
      recorded && recorded->locks == states.locks && recorded->lights == states.lights) {
    return true;
  }
  std::string bytes;
  for (const bool on : states.locks) bytes += on ? '1' : '0';
  bytes += states.lights;
  return WriteAt(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
}

}  // namespace

StartingStates SharedStartingStates::Join(const StartingStates& now) {
  Leave();
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd_ < 0) return now;
  StartingStates states = now;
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
    states.locks = recorded->locks;
    // The others blinking have left the lights driven as they were, or
    // told how that was.
    if (!recorded->lights.empty()) {
      states.lights = recorded->lights;
    } else if (!now.lights.empty()) {
      WriteAt(fd_, now.lights, kLockCount);
    }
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
