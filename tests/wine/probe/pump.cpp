#include "pump.h"

#include <windows.h>

#include <algorithm>

namespace tindrel::probe {

bool PumpUntil(const std::function<bool()>& condition, double seconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (condition()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    // The condition may change without a message to this thread: look again soon.
    constexpr ULONGLONG kPollMilliseconds = 10;
    MsgWaitForMultipleObjects(
        0, nullptr, FALSE, static_cast<DWORD>(std::min(end - now, kPollMilliseconds)), QS_ALLINPUT);
  }
}

}  // namespace tindrel::probe
