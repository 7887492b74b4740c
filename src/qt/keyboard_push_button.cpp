/*
 * Rewrites Enter and keypad Enter events as Space events before the base button sees them, and
 * copies back whether the base handler accepted them.
 */
#include "qt/keyboard_push_button.h"

#include <QKeyEvent>

namespace tindrel {

namespace {

bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Modifiers, auto-repeat and count are kept, so a held Enter repeats as a held Space does.
QKeyEvent AsSpace(const QKeyEvent& event) {
  return QKeyEvent(event.type(), Qt::Key_Space, event.modifiers(), QStringLiteral(" "),
                   event.isAutoRepeat(), static_cast<ushort>(event.count()));
}

}  // namespace

void KeyboardPushButton::keyPressEvent(QKeyEvent* event) {
  if (!IsEnter(*event)) return QPushButton::keyPressEvent(event);
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyPressEvent(&space);
  // An ignored key stays ignored and goes on to the parent, as Qt passes on any ignored key event.
  event->setAccepted(space.isAccepted());
}

void KeyboardPushButton::keyReleaseEvent(QKeyEvent* event) {
  if (!IsEnter(*event)) return QPushButton::keyReleaseEvent(event);
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyReleaseEvent(&space);
  event->setAccepted(space.isAccepted());
}

}  // namespace tindrel
