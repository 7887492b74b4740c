#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

namespace tindrel {

// The Qt colour of a colour value: 0xRRGGBB, or the button face of the
// application's palette for kButtonFaceColour. Other values throw
// "Invalid property value".
QColor ColourOf(uint32_t colourValue);

// The widget paints its whole background in the colour, its text in the
// system's text colour or, where that cannot be read on it, black or white.
void FillBackground(QWidget& widget, const QColor& colour);

}  // namespace tindrel
