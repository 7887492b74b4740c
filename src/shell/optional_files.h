#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace tindrel {

// Where the optional files (the skin, the cursor, the Samples folder) are
// looked up: the program folder first, then the user's data folder, where a
// user can put them without writing beside an installed program.
class OptionalFiles {
 public:
  using Present = std::function<bool(const std::filesystem::path&)>;

  // An empty data folder means the program folder only.
  OptionalFiles(std::filesystem::path programFolder, std::filesystem::path dataFolder)
      : programFolder_(std::move(programFolder)), dataFolder_(std::move(dataFolder)) {}

  // The relative path in the first folder where it is present.
  std::optional<std::filesystem::path> Find(const std::filesystem::path& relative,
                                            const Present& present) const;
  // The relative path in the program folder, present or not.
  std::filesystem::path InProgramFolder(const std::filesystem::path& relative) const {
    return programFolder_ / relative;
  }

 private:
  std::filesystem::path programFolder_;
  std::filesystem::path dataFolder_;
};

}  // namespace tindrel
