#pragma once

#include <QPushButton>

namespace tindrel {

// A push button that Enter and the keypad's Enter press as Space does: down
// while the key is held, clicked when it is let go.
class KeyboardPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace tindrel
