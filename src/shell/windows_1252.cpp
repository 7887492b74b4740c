#include "shell/windows_1252.h"

namespace tindrel {

namespace {
// 0x80 to 0x9F; the five codes the page leaves undefined map to the C1
// control of the same value, as Windows itself maps them.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

uint8_t Windows1252::FromUnicode(char32_t character) const {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
    return static_cast<uint8_t>(character);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == character) return static_cast<uint8_t>(0x80 + i);
  return '?';
}

char32_t Windows1252::ToUnicode(uint8_t code) const {
  return code >= 0x80 && code < 0xA0 ? kHighControls[code - 0x80] : char32_t{code};
}

}  // namespace tindrel
