#pragma once

#include <QCursor>
#include <filesystem>

namespace tindrel {

// The pointer picture of a .cur file, with the file's hot spot. Throws
// "Invalid picture" for a file that is not a picture.
QCursor LoadCursorFile(const std::filesystem::path& cursorFile);

}  // namespace tindrel
