#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace tindrel {

// Replaces the file's content so that a crash at any moment leaves either
// the old or the new content, and the new one is on disk when this returns:
// the folders are created as needed, the content goes to a temporary file
// with the given permission bits in the same folder, is synced and renamed
// over the file, and the folder is synced. Throws std::system_error with
// the errno of the failing step; no temporary file is left behind.
void ReplaceFileDurably(const std::filesystem::path& file, std::string_view content, mode_t mode);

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

// The whole content of the file, and in status the file's status as it was
// read; throws std::system_error (ENOENT for a missing file). Never blocks
// on a FIFO.
std::string ReadWholeFile(const std::filesystem::path& file, struct stat& status);

}  // namespace tindrel
