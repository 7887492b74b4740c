#pragma once

#include <QByteArray>
#include <QPoint>
#include <filesystem>

namespace tindrel::testing {

// Writes the bytes to the file, making its folders.
void WriteFile(const std::filesystem::path& file, const QByteArray& bytes);

// A 32 x 32 Windows cursor file with its hot spot at the point.
QByteArray CursorFileBytes(QPoint hotSpot);

}  // namespace tindrel::testing
