#pragma once

#include <filesystem>
#include <string>

namespace tindrel {

// The desktop's token for a remembered keyboard grant, kept in a file of its
// own under the user's state folder so the desktop asks only once.
class RestoreTokenFile {
 public:
  explicit RestoreTokenFile(std::filesystem::path path) : path_(std::move(path)) {}

  // tindrel/portal-restore-token in the user's state folder; empty when
  // the user has no home folder, and an empty path keeps no token.
  static std::filesystem::path DefaultPath();

  // Empty when there is none or it cannot be read.
  std::string Read() const;
  // Readable by the user alone. Returns false when it could not be stored;
  // the desktop then simply asks again next time.
  bool Write(const std::string& token) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tindrel
