#pragma once

#include "ports/keyboard.h"

namespace tindrel {

// The lock keys through user32 itself: GetKeyState reads them, SendInput
// presses them.
class User32Keyboard : public Keyboard {
 public:
  bool IsOn(Lock lock) override;
  void Press(Lock lock) override;
  void Release(Lock lock) override;
};

}  // namespace tindrel
