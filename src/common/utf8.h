#pragma once

#include <string>
#include <string_view>

namespace tindrel {

// Decodes the UTF-8 character at pos and moves pos past it; a broken
// sequence gives U+FFFD for its first byte.
char32_t NextCharacter(std::string_view text, size_t& pos);

void AppendUtf8(std::string& out, char32_t character);

}  // namespace tindrel
