#pragma once

#include "ports/file_system.h"

namespace tindrel {

// The program folder's files through the Win32 file functions.
class Win32FileSystem : public FileSystem {
 public:
  bool PathExists(const std::filesystem::path& path) override;
  bool CanOpenFile(const std::filesystem::path& path) override;
  std::vector<std::string> EnumerateFiles(const std::filesystem::path& folder,
                                          std::string_view pattern) override;
  bool IsFolder(const std::filesystem::path& path) override;
  bool IsOrdinaryFile(const std::filesystem::path& path) override;
};

}  // namespace tindrel
