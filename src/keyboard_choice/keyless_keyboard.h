#pragma once

#include "ports/keyboard.h"

namespace tindrel {

// The keyboard of a program whose keyboard could not be had: every lock
// reads off, and nothing is sent.
class KeylessKeyboard final : public Keyboard {
 public:
  bool IsOn(Lock) override { return false; }
  void Press(Lock) override {}
  void Release(Lock) override {}
  bool HasKey(Lock) override { return false; }
};

}  // namespace tindrel
