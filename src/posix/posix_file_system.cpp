/*
 * Answers the FileSystem queries with stat, an O_PATH open and readdir. The path queries follow
 * symbolic links and answer false whenever a path cannot be examined; only EnumerateFiles throws,
 * and only for a folder that exists but cannot be opened or read. It returns bare names in
 * readdir's order, skipping folders.
 */
#include "posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "posix/descriptor.h"

namespace tindrel {

namespace {

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A whole-string compare, so "*.*" also takes names that have no dot.
bool MatchesEveryName(std::string_view pattern) { return pattern == "*" || pattern == "*.*"; }

// Entries whose type readdir does not tell, symlinks included, are asked
// with stat, so a link to a folder counts as a folder.
bool IsFolderEntry(int folderFd, const dirent& entry) {
  // A type that readdir reports is taken as is; for a link, fstatat follows it, and a dangling
  // link fails and is listed as a file.
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return entry.d_type == DT_DIR;
  struct stat status {};
  return ::fstatat(folderFd, entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

[[noreturn]] void ThrowListingError(const std::filesystem::path& folder, int error) {
  throw std::runtime_error("cannot list the folder " + folder.string() + ": " +
                           std::strerror(error));
}

}  // namespace

bool PosixFileSystem::PathExists(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

bool PosixFileSystem::CanOpenFile(const std::filesystem::path& path) {
  // Opened for querying only, which needs no read permission and never
  // opens a device or FIFO itself.
  const Descriptor fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
  struct stat status {};
  return fd.IsOpen() && ::fstat(fd.Get(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<std::string> PosixFileSystem::EnumerateFiles(const std::filesystem::path& folder,
                                                         std::string_view pattern) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) {
    // A missing folder, or a path that is not a folder, lists as empty.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    ThrowListingError(folder, errno);
  }
  const std::string fnmatchPattern(pattern);
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on error; errno, cleared before each call, tells
    // which.
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (entry == nullptr) {
      if (errno != 0) ThrowListingError(folder, errno);
      return names;
    }
    const std::string_view name = entry->d_name;
    // Only folders are skipped; links to files and devices stay in the listing.
    if (name == "." || name == ".." || IsFolderEntry(::dirfd(listing.get()), *entry)) continue;
    // fnmatch without flags lets '*' match a leading dot, so "*.txt" also lists ".txt".
    if (MatchesEveryName(pattern) || ::fnmatch(fnmatchPattern.c_str(), entry->d_name, 0) == 0)
      names.emplace_back(name);
  }
}

bool PosixFileSystem::IsFolder(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool PosixFileSystem::IsOrdinaryFile(const std::filesystem::path& path) {
  return IsRegularFile(path);
}

}  // namespace tindrel
