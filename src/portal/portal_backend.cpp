#include "keyboard_choice/keyboard_backend.h"
#include "portal/portal_keyboard.h"

namespace tindrel::portal {

namespace {

bool SuitsWaylandSessions(const KeyboardEnvironment& environment) {
  return environment.IsWaylandSession();
}

// Nothing is asked of the desktop yet: that waits for the first key.
std::unique_ptr<Keyboard> Open(const KeyboardSurroundings&) {
  return std::make_unique<PortalKeyboard>();
}

}  // namespace

KeyboardBackend Backend() { return {"portal", SuitsWaylandSessions, Open}; }

}  // namespace tindrel::portal
