#pragma once

#include "ports/event_pump.h"

namespace tindrel {

// The whole tindrel program on the X display of $DISPLAY: its window, the
// X11 keyboard and the settings file, with the event pump the pauses use.
// Returns the exit status.
int RunTindrel(int argc, char* argv[], EventPump& pump);

}  // namespace tindrel
