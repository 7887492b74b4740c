#pragma once

#include "keyboard_choice/keyboard_backend.h"

// The function of the module tindrel-blink-portal that gives its keyboard,
// which the caller owns.
#define TINDREL_OPEN_PORTAL_KEYBOARD TindrelBlinkOpenPortalKeyboard

namespace tindrel {

// The portal's row of the keyboard choice for tindrel-blink: the keyboard
// comes from the module, looked for beside the program (the build) and in
// the installation's module folder, and loaded only when it is chosen.
KeyboardBackend PortalModuleBackend();

}  // namespace tindrel
