#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tindrel {

struct FileOwner {
  uid_t user;
  gid_t group;
};

// Replaces the file's content so that a crash at any moment leaves either
// the old or the new content, and the new one is on disk when this returns:
// the folders are created as needed, the content goes to a temporary file
// with the given permission bits (and owner, where the process may give
// it) in the same folder, is synced and renamed over the file, and the
// folder is synced. Just before the rename, `stillCurrent` is asked
// whether the file is still the one the content was made from; when it
// says no, nothing is replaced and false is returned. Throws
// std::system_error with the errno of the failing step; no temporary file
// is left behind.
bool ReplaceFileDurably(const std::filesystem::path& file, std::string_view content, mode_t mode,
                        std::optional<FileOwner> owner = std::nullopt,
                        const std::function<bool()>& stillCurrent = {});

// Like mkdir -p with mode 0700 for new folders, but a file in the way of a
// folder is ENOTDIR, and existing folders are never touched (so a
// read-only parent is no failure). Throws std::system_error.
void CreateFolders(const std::filesystem::path& folder);

// Removes the temporary files that ReplaceFileDurably left for this file
// when the process was killed mid-write, once they are older than minAge
// (a younger one may belong to a write under way in another process).
// Never throws.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file,
                                  std::filesystem::file_time_type::duration minAge);

// A file that is not read: no regular file (a FIFO, a device),
// whose reading could block or never end, or one larger than the reader
// takes. what() says which, for the user.
class FileRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of a regular file of at most maxBytes, and in status
// the file's status as it was read. Throws std::system_error (ENOENT for a
// missing file, EISDIR for a folder) or FileRefused. Never blocks: the file is opened without
// waiting for a writer, and only then is its kind known.
std::string ReadWholeFile(const std::filesystem::path& file, struct stat& status, size_t maxBytes);

// Far more than any style sheet or pointer picture that dresses the window:
// a huge one is refused rather than read.
inline constexpr size_t kMostLookFileBytes = 4 << 20;

// The whole content of a regular file of at most maxBytes that the user
// named as their `what` ("skin file"). Throws RuntimeError with the reason
// it cannot be read, as the user is told it.
std::string ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                            std::string_view what);

}  // namespace tindrel
