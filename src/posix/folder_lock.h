#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "posix/descriptor.h"

namespace tindrel {

// Another process has held the folder's lock for longer than we waited.
class FolderBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An exclusive flock on a folder for the life of the object, so that the
// processes that change the files in it take turns. Waits for the holder
// to let go as long as the folder keeps changing; once it has not changed
// for `patience` (a holder that was stopped must not hang us), throws
// FolderBusy. Throws std::system_error when the
// folder cannot be opened or locked.
class FolderLock {
 public:
  FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience);

 private:
  Descriptor fd_;
};

}  // namespace tindrel
