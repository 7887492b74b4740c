#pragma once

#include "ports/keyboard.h"

namespace tindrel {

// The keyboard of a program whose keyboard could not be had: every lock
// reads off, and nothing is sent.
class KeylessKeyboard final : public Keyboard {
 public:
  int16_t GetKeyState(int32_t) override { return 0; }
  uint32_t MapVirtualKeyA(uint32_t, uint32_t) override { return 0; }
  uint32_t SendInput(uint32_t, const KeyEventRecord*, int32_t) override { return 0; }
  bool HasKey(int32_t) override { return false; }
};

}  // namespace tindrel
