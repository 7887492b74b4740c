#pragma once

#include <windows.h>

#include "ports/event_pump.h"

namespace tindrel {

// The user-interface thread's message loop. Messages go through the dialog
// manager first, so that Tab, Shift+Tab, Space and Enter work in the main
// window as in a dialog.
class Win32EventPump : public EventPump {
 public:
  explicit Win32EventPump(HWND dialogWindow) : dialogWindow_(dialogWindow) {}

  void PumpEvents(double maxWaitSeconds) override;

  // Runs until the process ends (closing the window ends it at once).
  [[noreturn]] void Run();

 private:
  // Returns false when nothing was pending.
  bool DispatchPending();
  void Dispatch(MSG& message);

  HWND dialogWindow_;
};

}  // namespace tindrel
