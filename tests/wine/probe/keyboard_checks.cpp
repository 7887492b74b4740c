/*
 * Drives the user32 keyboard backend through LockKeys for Caps, Num and Scroll Lock, with the
 * probe's own focused window receiving the keys. For each lock, a toggle must flip its state
 * within 3 seconds. SetLock must then restore the earlier state, and the key must end released.
 */
#include <windows.h>

#include <string>

#include "blink/lock_keys.h"
#include "checks.h"
#include "focus_window.h"
#include "probe_checks.h"
#include "pump.h"
#include "win32/user32_keyboard.h"

namespace tindrel::probe {

namespace {

struct LockCase {
  const char* name;
  Lock code;
  int virtualKey;
};
constexpr LockCase kLocks[] = {{"Caps Lock", Lock::Caps, VK_CAPITAL},
                               {"Num Lock", Lock::Num, VK_NUMLOCK},
                               {"Scroll Lock", Lock::Scroll, VK_SCROLL}};

}  // namespace

void RunKeyboardChecks() {
  User32Keyboard keyboard;
  LockKeys keys(keyboard);
  const HWND window = CreateFocusWindow();
  PumpUntil([&] { return GetFocus() == window; }, 2);
  for (const LockCase& lock : kLocks) {
    const std::string name = lock.name;
    const bool before = keys.IsLockOn(lock.code);
    keys.ToggleLock(lock.code);
    Check(PumpUntil([&] { return keys.IsLockOn(lock.code) != before; }, 3),
          name + ": one press and release toggles it");
    keys.SetLock(before, lock.code);
    Check(PumpUntil([&] { return keys.IsLockOn(lock.code) == before; }, 3),
          name + ": SetLock puts it back");
    // The 0x8000 bit of GetKeyState marks the key as held down; it must be clear afterwards.
    Check((GetKeyState(lock.virtualKey) & 0x8000) == 0, name + ": the key is not left held down");
  }
  DestroyWindow(window);
}

}  // namespace tindrel::probe
