#pragma once

#include <cstdint>
#include <string_view>

#include "ports/keyboard.h"

namespace tindrel {

// A lock key as the Linux input layer names it.
struct LockKey {
  int32_t virtualKey;
  uint32_t inputCode;           // Linux input key code (also its PC scan code)
  std::string_view ledSuffix;   // of its LEDs in /sys/class/leds, e.g. "input3::capslock"
};

inline constexpr LockKey kLockKeys[] = {
    {kVkCapital, 58, "::capslock"},
    {kVkNumLock, 69, "::numlock"},
    {kVkScroll, 70, "::scrolllock"},
};

// nullptr for any other key.
inline const LockKey* FindLockKey(int64_t virtualKey) {
  for (const LockKey& key : kLockKeys) {
    if (key.virtualKey == virtualKey) return &key;
  }
  return nullptr;
}

}  // namespace tindrel
