#include "qt/back_colour.h"

#include <QGuiApplication>
#include <QPalette>

#include "common/runtime_error.h"
#include "ports/form.h"

namespace tindrel {

QColor ColourOf(uint32_t colourValue) {
  if (colourValue == kButtonFaceColour) return QGuiApplication::palette().color(QPalette::Button);
  if (colourValue > 0xFFFFFF) throw InvalidPropertyValue();
  return QColor::fromRgb(colourValue);
}

void FillBackground(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(widget.backgroundRole(), colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace tindrel
