/*
 * Implements Descriptor's closing and two loops that move an exact byte count through a
 * descriptor, resuming after partial transfers and EINTR. WriteAll tries send() first and switches
 * to write() once the descriptor proves to be no socket.
 */
#include "posix/descriptor.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace tindrel {

void Descriptor::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool Descriptor::Close() { return ::close(std::exchange(fd_, -1)) == 0; }

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  // send() alone can be kept from raising SIGPIPE; anything else that is
  // no socket is written with write().
  bool socket = true;
  while (size > 0) {
    const ssize_t written =
        socket ? ::send(fd, bytes, size, MSG_NOSIGNAL) : ::write(fd, bytes, size);
    // The switch lasts for the rest of the call, so a pipe or file costs one failed send().
    if (written < 0 && errno == ENOTSOCK && socket) {
      socket = false;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // A write that takes no bytes would otherwise loop forever.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the data ended early: with 10 bytes wanted and only 4 left, it returns false
    // after storing those 4.
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace tindrel
