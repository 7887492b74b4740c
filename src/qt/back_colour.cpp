#include "qt/back_colour.h"

#include <QGuiApplication>
#include <QPalette>

#include "common/runtime_error.h"
#include "ports/form.h"
#include "shell/readable_text.h"

namespace tindrel {

QColor ColourOf(uint32_t colourValue) {
  if (colourValue == kButtonFaceColour) return QGuiApplication::palette().color(QPalette::Button);
  if (colourValue > 0xFFFFFF) throw InvalidPropertyValue();
  return QColor::fromRgb(colourValue);
}

void FillBackground(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(widget.backgroundRole(), colour);
  // The system's text colour may be meant for a dark background: white on
  // the designed white would leave the window blank. A skin's colours win
  // over the palette's all the same.
  const QColor systemText = QGuiApplication::palette().color(widget.foregroundRole());
  palette.setColor(
      widget.foregroundRole(),
      QColor::fromRgb(ReadableTextColour(systemText.rgb() & 0xFFFFFF, colour.rgb() & 0xFFFFFF)));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace tindrel
