// The portal keyboard of tindrel-blink, in a module of its own that is
// loaded only when the keyboard choice picks it: Qt is then loaded only by
// runs on Wayland, and the X11 runs start as fast as without it.

#include <QCoreApplication>

#include "cli/portal_module.h"
#include "keyboard_choice/keyboard_backend.h"

namespace tindrel::portal {
KeyboardBackend Backend();
}

extern "C" __attribute__((visibility("default"))) tindrel::Keyboard* TINDREL_OPEN_PORTAL_KEYBOARD() {
  // The portal keyboard waits for the desktop's D-Bus answers in Qt event
  // loops, which want an application object; it lives as long as the
  // process.
  static int argc = 1;
  static char name[] = "tindrel-blink";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
  return tindrel::portal::Backend().open(tindrel::KeyboardSurroundings{}).release();
}
