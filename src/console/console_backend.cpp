#include <unistd.h>

#include "console/console_keyboard.h"
#include "console/console_lights.h"
#include "keyboard_choice/keyboard_backend.h"

namespace tindrel::console {

namespace {

// A text console with no display at all: nothing else could blink there.
bool SuitsConsoleSessions(const KeyboardEnvironment& environment) {
  return environment.xDisplay.empty() && !environment.IsWaylandSession() &&
         IsVirtualConsole(STDIN_FILENO);
}

std::unique_ptr<Keyboard> Open(const KeyboardSurroundings&) {
  return std::make_unique<ConsoleKeyboard>(STDIN_FILENO);
}

std::unique_ptr<Keyboard> OpenLightsOnly(const KeyboardSurroundings&) {
  return std::make_unique<ConsoleLights>(STDIN_FILENO);
}

}  // namespace

KeyboardBackend Backend() { return {"console", SuitsConsoleSessions, Open, OpenLightsOnly}; }

}  // namespace tindrel::console
