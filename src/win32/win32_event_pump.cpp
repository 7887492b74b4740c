/*
 * Runs the UI thread's messages through the dialog manager, then through translation and dispatch.
 * PumpEvents returns at once if anything was queued or no wait is allowed. Otherwise it sleeps
 * until input arrives or the wait ends, then dispatches again.
 */
#include "win32/win32_event_pump.h"

#include "common/whole_milliseconds.h"

namespace tindrel {

void Win32EventPump::PumpEvents(double maxWaitSeconds) {
  if (DispatchPending() || maxWaitSeconds <= 0) return;
  const auto sleep = static_cast<DWORD>(WholeMilliseconds(maxWaitSeconds));
  MsgWaitForMultipleObjectsEx(0, nullptr, sleep, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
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
