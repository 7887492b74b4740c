/*
 * Converts a path's native wide text to the system ANSI code page, asking first for the needed
 * length and then filling a buffer of exactly that size.
 */
#include "win32/ansi_path.h"

#include <windows.h>

namespace tindrel {

std::string AnsiPath(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  // An empty path returns empty text without calling the conversion at all.
  if (wide.empty()) return {};
  const int wideLength = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

}  // namespace tindrel
