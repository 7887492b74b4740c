#include "keyboard_choice/keyboard_backend.h"
#include "x11/x11_indicator_lights.h"
#include "x11/x11_keyboard.h"

// The X11 keyboard on a connection of its own, for a front end that has
// none to lend (tindrel-blink): it does not load Xlib.
namespace tindrel::x11_own {

namespace {

// Under XWayland too, where nothing better is built: there the lights of
// XWayland's own keyboard blink.
bool SuitsEverySession(const KeyboardEnvironment&) { return true; }

std::unique_ptr<Keyboard> Open(const KeyboardSurroundings& surroundings) {
  return std::make_unique<X11Keyboard>(static_cast<const char*>(nullptr), surroundings.tell);
}

std::unique_ptr<Keyboard> OpenLightsOnly(const KeyboardSurroundings& surroundings) {
  return std::make_unique<X11IndicatorLights>(surroundings.tell);
}

}  // namespace

KeyboardBackend Backend() { return {"x11", SuitsEverySession, Open, OpenLightsOnly}; }

}  // namespace tindrel::x11_own
