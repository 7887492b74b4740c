#pragma once

#include <cstddef>
#include <utility>

namespace tindrel {

// One open file descriptor, closed when its owner goes; -1 owns none.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  ~Descriptor() { Reset(); }

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

  // Closes the one held, if any, and holds fd.
  void Reset(int fd = -1);
  // Closes it now; false with errno set when close() fails, which it can
  // to report a failed delayed write.
  bool Close();

 private:
  int fd_;
};

// Writes all size bytes, going on after signals. False with errno set when
// a write fails (ENOSPC for one that takes nothing). A socket whose reader
// is gone makes it fail, never raise SIGPIPE.
bool WriteAll(int fd, const void* data, size_t size);

// Reads exactly size bytes, going on after signals. False at the end of
// the data or when a read fails.
bool ReadAll(int fd, void* data, size_t size);

}  // namespace tindrel
