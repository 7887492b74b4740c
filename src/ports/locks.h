#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tindrel {

// Virtual-key codes of the three lock keys, by which the keyboard port
// names them.
inline constexpr int32_t kVkCapital = 20;
inline constexpr int32_t kVkNumLock = 144;
inline constexpr int32_t kVkScroll = 145;

// The three locks, in the order every part of the program visits and
// reports them.
enum class Lock : size_t { Caps, Num, Scroll };
inline constexpr size_t kLockCount = 3;

// What is known of a lock wherever it is driven.
struct KeyboardLock {
  Lock lock;
  int32_t virtualKey;
  std::string_view name;       // as users know it, which is also its XKB indicator's name
  uint32_t inputCode;          // Linux input key code (also its PC scan code)
  std::string_view ledSuffix;  // of its LEDs in /sys/class/leds, e.g. "input3::capslock"
};

inline constexpr std::array<KeyboardLock, kLockCount> kKeyboardLocks{{
    {Lock::Caps, kVkCapital, "Caps Lock", 58, "::capslock"},
    {Lock::Num, kVkNumLock, "Num Lock", 69, "::numlock"},
    {Lock::Scroll, kVkScroll, "Scroll Lock", 70, "::scrolllock"},
}};

inline constexpr const KeyboardLock& KeyboardLockOf(Lock lock) { return kKeyboardLocks[static_cast<size_t>(lock)]; }

// nullptr for any other key.
inline constexpr const KeyboardLock* FindKeyboardLock(int64_t virtualKey) {
  for (const KeyboardLock& lock : kKeyboardLocks)
    if (lock.virtualKey == virtualKey) return &lock;
  return nullptr;
}

}  // namespace tindrel
