/*
 * Installs itself on the watched widget and calls back on each pointer move that lands on no child
 * of it.
 */
#include "qt/mouse_move_filter.h"

#include <QMouseEvent>

namespace tindrel {

MouseMoveFilter::MouseMoveFilter(QWidget& watched, std::function<void()> onMove)
    : QObject(&watched), watched_(watched), onMove_(std::move(onMove)) {
  // Without tracking, moves arrive only while a mouse button is held.
  watched.setMouseTracking(true);
  watched.installEventFilter(this);
}

bool MouseMoveFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseMove &&
      watched_.childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr)
    onMove_();
  return false;
}

}  // namespace tindrel
