#pragma once

#include "ports/file_system.h"

namespace tindrel {

// The program folder's files on a POSIX system. There is no hidden or
// system attribute here, so every regular file counts as ordinary.
class PosixFileSystem final : public FileSystem {
 public:
  bool PathExists(const std::filesystem::path& path) override;
  bool CanOpenFile(const std::filesystem::path& path) override;
  // Dot-files included; "*" and "*.*" match every name, as on Windows,
  // other patterns are fnmatch patterns. Throws std::runtime_error when an
  // existing folder cannot be read.
  std::vector<std::string> EnumerateFiles(const std::filesystem::path& folder,
                                          std::string_view pattern) override;
  bool IsFolder(const std::filesystem::path& path) override;
  bool IsOrdinaryFile(const std::filesystem::path& path) override;
};

}  // namespace tindrel
