#pragma once

#include <windows.h>

#include <cstdint>

namespace tindrel {

// The GDI colour of a colour value: 0xRRGGBB, or the system's button face
// for kButtonFaceColour. Other values throw "Invalid property value".
COLORREF ColorRefOf(uint32_t colourValue);

// The 0xRRGGBB of a GDI colour.
uint32_t RgbOf(COLORREF colour);

}  // namespace tindrel
