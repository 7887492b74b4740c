#include "keyboard_choice/keyboard_backend.h"
#include "x11/x11_indicator_lights.h"
#include "x11/x11_keyboard.h"

namespace tindrel::x11 {

namespace {

// Under XWayland too, where nothing better is built: there the lights of
// XWayland's own keyboard blink.
bool SuitsEverySession(const KeyboardEnvironment&) { return true; }

// On the front end's own connection where it has one, so that the program
// talks to one display over one connection.
std::unique_ptr<Keyboard> Open(const KeyboardSurroundings& surroundings) {
  SharedXConnection* shared = surroundings.x11;
  if (shared == nullptr || shared->Display() == nullptr) return std::make_unique<X11Keyboard>();
  auto keyboard = std::make_unique<X11Keyboard>(shared->Display());
  shared->ListenToEvents([heard = keyboard.get()](const void* event) { return heard->NoticeEvent(event); });
  return keyboard;
}

std::unique_ptr<Keyboard> OpenLightsOnly() { return std::make_unique<X11IndicatorLights>(); }

}  // namespace

KeyboardBackend Backend() { return {"x11", SuitsEverySession, Open, OpenLightsOnly}; }

}  // namespace tindrel::x11
