#include "win32/win32_event_pump.h"

#include <cmath>

namespace tindrel {

namespace {

DWORD WholeMilliseconds(double seconds) {
  constexpr double kLongestWait = INFINITE - 1.0;  // INFINITE itself would never end
  return static_cast<DWORD>(std::min(std::ceil(seconds * 1000.0), kLongestWait));
}

}  // namespace

void Win32EventPump::PumpEvents(double maxWaitSeconds) {
  if (DispatchPending() || maxWaitSeconds <= 0) return;
  MsgWaitForMultipleObjectsEx(0, nullptr, WholeMilliseconds(maxWaitSeconds), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  DispatchPending();
}

void Win32EventPump::Run() {
  for (;;) {
    MSG message;
    if (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  }
}

bool Win32EventPump::DispatchPending() {
  bool any = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    Dispatch(message);
    any = true;
  }
  return any;
}

void Win32EventPump::Dispatch(MSG& message) {
  if (IsDialogMessageW(dialogWindow_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace tindrel
