#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tindrel {

// Decodes the UTF-8 character at pos and moves pos past it; a broken
// sequence gives U+FFFD for its first byte.
char32_t NextCharacter(std::string_view text, size_t& pos);

void AppendUtf8(std::string& out, char32_t character);

// Paths to and from UTF-8 text; a plain string would take the system's
// narrow code page on Windows.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace tindrel
