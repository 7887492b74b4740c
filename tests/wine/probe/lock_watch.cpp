/*
 * Reports Caps Lock changes as its own focused window sees them. It prints the state once focused,
 * then polls for the given seconds. Each change is printed and flushed, so a reading process sees
 * it at once.
 */
#include <windows.h>

#include <cstdio>

#include "focus_window.h"
#include "probe_checks.h"
#include "pump.h"

namespace tindrel::probe {

void WatchCapsLock(double seconds) {
  const HWND window = CreateFocusWindow();
  PumpUntil([&] { return GetFocus() == window; }, 2);
  bool on = (GetKeyState(VK_CAPITAL) & 1) != 0;
  std::printf("ready %d\n", on);
  std::fflush(stdout);
  PumpUntil(
      [&] {
        const bool now = (GetKeyState(VK_CAPITAL) & 1) != 0;
        if (now != on) {
          on = now;
          std::printf("Caps Lock %d\n", now);
          std::fflush(stdout);
        }
        // Never true, so the watch always runs the full time.
        return false;
      },
      seconds);
  DestroyWindow(window);
}

}  // namespace tindrel::probe
