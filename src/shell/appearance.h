#pragma once

#include <filesystem>

#include "ports/file_system.h"
#include "ports/form.h"

namespace tindrel {

inline constexpr std::string_view kCursorFileName = "HAND-M.CUR";

// The skin file x/o.cjs of the program folder.
std::filesystem::path SkinFilePath(const std::filesystem::path& programFolder);

// Skins the window when the program folder holds a skin file.
void ApplySkin(const std::filesystem::path& programFolder, FileSystem& files);

// Hover feedback: the hand over the push buttons, the ordinary pointer over
// the window and the frames; an hourglass is left alone.
void PushButton_MouseMove(Form& form);
void Background_MouseMove(Form& form);

}  // namespace tindrel
