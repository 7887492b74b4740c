#pragma once

#include "ports/keyboard.h"

namespace tindrel {

// The lock keys through user32 itself.
class User32Keyboard : public Keyboard {
 public:
  int16_t GetKeyState(int32_t virtualKey) override;
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override;
  uint32_t SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t recordSize) override;
};

}  // namespace tindrel
