#include "keyboard_choice/keyboard_backend.h"
#include "x11/x11_keyboard.h"

namespace tindrel::x11_own {
KeyboardBackend Backend();
}

// The X11 keyboard of a front end that may lend it its own X connection
// (the window).
namespace tindrel::x11 {

namespace {

// On the front end's own connection where it has one, so that the program
// talks to one display over one connection.
std::unique_ptr<Keyboard> Open(const KeyboardSurroundings& surroundings) {
  SharedXConnection* shared = surroundings.x11;
  if (shared == nullptr || shared->Display() == nullptr)
    return x11_own::Backend().open(surroundings);
  auto keyboard = std::make_unique<X11Keyboard>(shared->Display(), surroundings.tell);
  shared->ListenToEvents(
      [heard = keyboard.get()](const void* event) { return heard->NoticeEvent(event); });
  return keyboard;
}

}  // namespace

KeyboardBackend Backend() {
  KeyboardBackend backend = x11_own::Backend();
  backend.open = Open;
  return backend;
}

}  // namespace tindrel::x11
