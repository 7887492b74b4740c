#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tindrel {

// The length of the well-formed UTF-8 sequence starting at pos, or 0 when
// the bytes there are not one: a stray continuation byte, a cut-off
// sequence, an overlong form, a surrogate or a code point above U+10FFFF.
size_t Utf8SequenceLength(std::string_view text, size_t pos);

// Decodes the UTF-8 character at pos and moves pos past it; a byte that
// does not start a well-formed sequence gives U+FFFD and moves pos by one.
char32_t NextCharacter(std::string_view text, size_t& pos);

// The number of characters NextCharacter finds in the text.
size_t CharacterCount(std::string_view text);

void AppendUtf8(std::string& out, char32_t character);

// Paths to and from UTF-8 text; a plain string would take the system's
// narrow code page on Windows.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace tindrel
