#include "qt/form1_style.h"

#include <QPainter>
#include <QStyleOption>

namespace tindrel {

void Form1Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox)
    return QProxyStyle::drawPrimitive(element, option, painter, widget);
  // The border runs below the caption, which the style draws on its own.
  const int captionHeight = option->fontMetrics.height();
  const QRect border = option->rect.adjusted(0, captionHeight + captionHeight / 4, -1, -1);
  painter->save();
  painter->setPen(option->palette.color(QPalette::Mid));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(border);
  painter->restore();
}

}  // namespace tindrel
