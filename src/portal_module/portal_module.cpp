// The portal keyboard of both programs, in a module of its own that is
// loaded only when the keyboard choice picks it: the portal's code,
// Wayland's client library and (for tindrel-blink) Qt are then loaded only
// by runs on Wayland, and the X11 runs start as fast and as small as
// without them.

#include <QCoreApplication>

#include "portal_module/portal_module.h"
#include "keyboard_choice/keyboard_backend.h"

namespace tindrel::portal {
KeyboardBackend Backend();
}

extern "C" __attribute__((visibility("default"))) tindrel::Keyboard*
TINDREL_OPEN_PORTAL_KEYBOARD() {
  // The portal keyboard waits for the desktop's D-Bus answers in Qt event
  // loops, which want an application object: tindrel-blink has none of its
  // own, and this one lives as long as the process.
  static int argc = 1;
  static char name[] = "tindrel-blink";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
  return tindrel::portal::Backend().open(tindrel::KeyboardSurroundings{}).release();
}
