#include <windows.h>

#include <string>

#include "blink/mod_keys.h"
#include "checks.h"
#include "focus_window.h"
#include "probe_checks.h"
#include "pump.h"
#include "win32/user32_keyboard.h"

namespace tindrel::probe {

namespace {

struct Lock {
  const char* name;
  int32_t code;
  uint32_t scanCode;  // of the standard PC keyboard
};
constexpr Lock kLocks[] = {
    {"Caps Lock", kVkCapital, 0x3A}, {"Num Lock", kVkNumLock, 0x45}, {"Scroll Lock", kVkScroll, 0x46}};

}  // namespace

void RunKeyboardChecks() {
  User32Keyboard keyboard;
  ModKeys keys(keyboard);
  const HWND window = CreateFocusWindow();
  PumpUntil([&] { return GetFocus() == window; }, 2);
  for (const Lock& lock : kLocks) {
    const std::string name = lock.name;
    Check(keyboard.MapVirtualKeyA(static_cast<uint32_t>(lock.code), kMapVkToVsc) == lock.scanCode,
          name + ": MapVirtualKeyA gives its scan code");
    const bool before = keys.IsLockOn(lock.code);
    keys.ToggleLock(lock.code);
    Check(PumpUntil([&] { return keys.IsLockOn(lock.code) != before; }, 3),
          name + ": one press and release toggles it");
    keys.SetLock(before, lock.code);
    Check(PumpUntil([&] { return keys.IsLockOn(lock.code) == before; }, 3),
          name + ": SetLock puts it back");
    Check((keyboard.GetKeyState(lock.code) & 0x8000) == 0, name + ": the key is not left held down");
  }
  DestroyWindow(window);
}

}  // namespace tindrel::probe
