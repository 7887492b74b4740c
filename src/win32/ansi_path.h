#pragma once

#include <filesystem>
#include <string>

namespace tindrel {

// The path in the system ANSI code page, for the A functions.
std::string AnsiPath(const std::filesystem::path& path);

}  // namespace tindrel
