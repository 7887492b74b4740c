/*
 * Converts between the program's 0xRRGGBB colour values and GDI COLORREFs, which hold red in the
 * low byte.
 */
#include "win32/colour_value.h"

#include "common/runtime_error.h"
#include "ports/form.h"

namespace tindrel {

COLORREF ColorRefOf(uint32_t colourValue) {
  if (colourValue == kButtonFaceColour) return GetSysColor(COLOR_BTNFACE);
  if (colourValue > 0xFFFFFF) throw InvalidPropertyValue();
  // For example, 0x336699 gives RGB(0x33, 0x66, 0x99), and RgbOf turns that back into 0x336699.
  return RGB(colourValue >> 16, (colourValue >> 8) & 0xFF, colourValue & 0xFF);
}

uint32_t RgbOf(COLORREF colour) {
  return static_cast<uint32_t>(GetRValue(colour)) << 16 |
         static_cast<uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

}  // namespace tindrel
