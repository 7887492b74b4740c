#pragma once

#include <QProxyStyle>

namespace tindrel {

// The platform's style, except that a frame is a plain captioned border:
// the style's own frame paints a shaded panel, on which the checkboxes,
// painted in the frame's colour as designed, would stand out as patches.
class Form1Style : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace tindrel
