#pragma once

#include <filesystem>

namespace tindrel {

// The user's folder for tindrel's optional files: $XDG_DATA_HOME/tindrel,
// or ~/.local/share/tindrel when XDG_DATA_HOME is not set.
std::filesystem::path UserDataFolder();

}  // namespace tindrel
