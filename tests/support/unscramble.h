#pragma once

#include <string>
#include <string_view>

#include "common/utf8.h"
#include "shell/windows_1252.h"

namespace tindrel::testing {

// Undoes the scramble: takes the key's codes off again, cyclically, adding
// 255 back wherever the difference falls below 1.
inline std::string Unscramble(std::string_view scrambled, std::string_view key) {
  const Windows1252 codePage;
  std::string plain;
  size_t keyPosition = 0;
  for (size_t pos = 0; pos < scrambled.size();) {
    int code = codePage.FromUnicode(NextCharacter(scrambled, pos)) -
               codePage.FromUnicode(static_cast<unsigned char>(key[keyPosition]));
    keyPosition = (keyPosition + 1) % key.size();
    if (code < 1) code += 255;
    AppendUtf8(plain, codePage.ToUnicode(static_cast<uint8_t>(code)));
  }
  return plain;
}

}  // namespace tindrel::testing
