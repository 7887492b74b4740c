#pragma once

#include <windows.h>

namespace tindrel::probe {

// A visible window of the probe's own, brought to the front and given the
// focus, so that key events come to this thread.
HWND CreateFocusWindow();

}  // namespace tindrel::probe
