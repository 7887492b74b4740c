#pragma once

#include "qt/form1_window.h"
#include "qt/timer1.h"
#include "shell/application.h"

namespace tindrel {

// Wires the window's clicks, changes, focus moves, pointer moves and timer
// ticks to the application's handlers.
void ConnectNotifications(Form1Window& window, Timer1& timer1, Application& application);

}  // namespace tindrel
