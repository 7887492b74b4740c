#pragma once

#include <span>

#include "keyboard_choice/keyboard_backend.h"

namespace tindrel {

// tindrel-blink's keyboard backends, in the order they are tried for a
// session (TINDREL_KEYBOARD_BACKENDS of cmake/platform.cmake): the
// portal's from its module, and those of a text console, which the window
// has not.
std::span<const KeyboardBackend> BlinkKeyboardBackends();

}  // namespace tindrel
