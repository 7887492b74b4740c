#include "win32/system_code_page.h"

#include <windows.h>

namespace tindrel {

namespace {

int ToUtf16(char32_t character, wchar_t (&units)[2]) {
  if (character < 0x10000) {
    units[0] = static_cast<wchar_t>(character);
    return 1;
  }
  character -= 0x10000;
  units[0] = static_cast<wchar_t>(0xD800 + (character >> 10));
  units[1] = static_cast<wchar_t>(0xDC00 + (character & 0x3FF));
  return 2;
}

}  // namespace

uint8_t SystemCodePage::FromUnicode(char32_t character) const {
  wchar_t units[2];
  const int unitCount = ToUtf16(character, units);
  char bytes[4];
  BOOL usedDefault = FALSE;
  // No best fit: a character the page lacks is '?', not a look-alike.
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, unitCount, bytes,
                                         sizeof bytes, "?", &usedDefault);
  if (length != 1 || usedDefault) return '?';
  return static_cast<uint8_t>(bytes[0]);
}

char32_t SystemCodePage::ToUnicode(uint8_t code) const {
  const char byte = static_cast<char>(code);
  wchar_t unit = 0;
  // A lead byte of a double-byte page stands for no character on its own.
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &unit, 1) != 1) return U'?';
  return unit;
}

}  // namespace tindrel
