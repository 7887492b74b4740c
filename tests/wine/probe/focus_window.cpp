/*
 * Creates a visible window of the probe's own with the default window procedure. It then brings
 * the window to the front and focuses it, so key events come to this thread.
 */
#include "focus_window.h"

namespace tindrel::probe {

HWND CreateFocusWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TindrelKeyboardProbe";
  RegisterClassW(&windowClass);
  const HWND window =
      CreateWindowW(windowClass.lpszClassName, L"keyboard probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    0, 0, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
  SetForegroundWindow(window);
  SetFocus(window);
  return window;
}

}  // namespace tindrel::probe
