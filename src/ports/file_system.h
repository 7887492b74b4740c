#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tindrel {

// The few file-system questions the start-up asks about the program folder.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True when the path's modification time can be read; never throws.
  virtual bool PathExists(const std::filesystem::path& path) = 0;

  // True for a file that can be opened for querying (not a folder, not a
  // missing file, not one held elsewhere without sharing); never throws.
  virtual bool CanOpenFile(const std::filesystem::path& path) = 0;

  // The names of the files in the folder matching the wildcard pattern,
  // hidden and system files included and folders left out, in the
  // platform's order. A missing folder gives none; other failures throw.
  virtual std::vector<std::string> EnumerateFiles(const std::filesystem::path& folder,
                                                  std::string_view pattern) = 0;

  // True for a folder (or a link to one); never throws.
  virtual bool IsFolder(const std::filesystem::path& path) = 0;

  // True for a plain file that is neither hidden nor a system file.
  virtual bool IsOrdinaryFile(const std::filesystem::path& path) = 0;
};

}  // namespace tindrel
