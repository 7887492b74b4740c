/*
 * Lets only one copy run per session. The mutex handle is never closed, so it stays held until the
 * process ends. A later start finds the mutex already existing and polls every kRetry, up to
 * kHandOverPatience, for the running copy's window. When it finds the window, it restores it if
 * minimized and brings forward its last active popup, such as an open box.
 */
#include "win32/single_instance.h"

#include <windows.h>

#include "shell/app_title.h"
#include "shell/second_start.h"
#include "win32/form_window.h"
#include "win32/utf16.h"

namespace tindrel {

namespace {
constexpr std::chrono::milliseconds kRetry{100};
}  // namespace

std::optional<int> HandOverIfRunning() {
  CreateMutexW(nullptr, FALSE, L"Local\\Quenvar.Tindrel");
  if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  // The running copy may not have created its window yet.
  for (auto waited = std::chrono::milliseconds::zero(); waited < kHandOverPatience;
       waited += kRetry) {
    if (const HWND window = FindWindowW(kFormWindowClass, nullptr)) {
      if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
      const HWND front = GetLastActivePopup(window);
      BringWindowToTop(front);
      SetForegroundWindow(front);
      return 0;
    }
    Sleep(static_cast<DWORD>(kRetry.count()));
  }
  MessageBoxW(nullptr, Utf8ToUtf16(kRunningCopySilentText).c_str(),
              Utf8ToUtf16(kProductTitle).c_str(), MB_OK | MB_ICONWARNING);
  return 1;
}

}  // namespace tindrel
