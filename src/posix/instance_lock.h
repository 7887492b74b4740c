#pragma once

#include <filesystem>
#include <string>

#include "posix/descriptor.h"

namespace tindrel {

// A lock file that one process at a time holds (an advisory flock), for as
// long as it runs. The holder removes the file when it ends normally; the
// kernel drops the lock of a killed holder, whose file the next holder takes
// over. Throws std::runtime_error with a sentence for the user when the
// file cannot be opened or locked.
class InstanceLock {
 public:
  explicit InstanceLock(std::filesystem::path path);  // opens it, creating it if need be
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();  // removes the file when held

  // True once this process holds the lock; false while another one does.
  bool TryTake();

  // A name that stands for the lock file open now, the same in every
  // process that has it open.
  std::string Identity() const;

  // Removes the file now when held, for an end that skips destructors;
  // the lock itself lasts until the process ends.
  void RemoveIfHeld() const noexcept;

 private:
  void Open();
  bool PathStillNamesTheOpenFile() const;

  std::filesystem::path path_;
  Descriptor fd_;
  bool held_ = false;
};

}  // namespace tindrel
