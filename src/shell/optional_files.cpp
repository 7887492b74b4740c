/*
 * Tries the program folder, then the data folder, skipping an empty one, and returns the first
 * joined path the caller's test accepts.
 */
#include "shell/optional_files.h"

namespace tindrel {

std::optional<std::filesystem::path> OptionalFiles::Find(const std::filesystem::path& relative,
                                                         const Present& present) const {
  for (const std::filesystem::path* folder : {&programFolder_, &dataFolder_}) {
    if (folder->empty()) continue;
    const std::filesystem::path candidate = *folder / relative;
    if (present(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tindrel
