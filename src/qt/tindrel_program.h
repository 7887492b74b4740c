#pragma once

#include "ports/event_pump.h"

namespace tindrel {

// The whole tindrel program: its window on the display Qt opens, the
// keyboard chosen for the session and the settings file, with the event
// pump the pauses use. Returns the exit status: 0 after --help or
// --version (no display needed), 2 for an argument neither tindrel nor Qt
// takes; without any display it ends the process with status 1 and one
// line on stderr.
int RunTindrel(int argc, char* argv[], EventPump& pump);

}  // namespace tindrel
