#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tindrel {

// Replaces the file's content so that a crash at any moment leaves either
// the old or the new content, and the new one is on disk when this returns:
// the folders are created as needed, the content goes to a temporary file
// (mode 0600) in the same folder, is synced and renamed over the file, and
// the folder is synced. Throws std::system_error with the errno of the
// failing step; no temporary file is left behind.
void ReplaceFileDurably(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that ReplaceFileDurably left for this file
// when the process was killed mid-write, once they are older than minAge
// (a younger one may belong to a write under way in another process).
// Never throws.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file,
                                  std::filesystem::file_time_type::duration minAge);

// The whole content of the file; throws std::system_error (ENOENT for a
// missing file). Never blocks on a FIFO.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace tindrel
