#pragma once

#include <filesystem>

namespace tindrel {

// An exclusive flock on a folder for the life of the object, so that the
// processes that change the files in it take turns. Throws
// std::system_error when the folder cannot be opened or locked.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int fd_;
};

}  // namespace tindrel
