#pragma once

#include <filesystem>

#include "ports/file_system.h"
#include "ports/form.h"
#include "ports/skin_framework.h"
#include "shell/optional_files.h"

namespace tindrel {

inline constexpr std::string_view kCursorFileName = "HAND-M.CUR";

// Whether the path holds anything but a folder: the cursor file is looked
// for so, so that a folder of its name lets the next folder's file be
// found, while a file that is no picture (or no regular file) is found and
// its load reported.
bool ExistsAndIsNoFolder(FileSystem& files, const std::filesystem::path& path);

// Skins the window when one of the optional files' folders holds the skin
// file x/o.cjs as a plain, visible file: the window, its frames and
// checkboxes take the button face colour, then the skin component loads
// the skin and applies it. The first failure ends it and propagates.
void ApplySkin(const OptionalFiles& folders, FileSystem& files, Form& form, SkinFramework& skin);

// Hover feedback: the hand over the push buttons, the ordinary pointer over
// the window and the frames; an hourglass is left alone.
void PushButton_MouseMove(Form& form);
void Background_MouseMove(Form& form);

}  // namespace tindrel
