#pragma once

#include <memory>
#include <span>

#include "keyboard_choice/keyboard_backend.h"
#include "ports/keyboard.h"
#include "ports/message_boxes.h"

namespace tindrel {

// The window's backends, in the order they are tried for a session
// (TINDREL_WINDOW_KEYBOARD_BACKENDS of cmake/platform.cmake).
std::span<const KeyboardBackend> BuiltKeyboardBackends();

// The keyboard the program drives, and the one place that decides which
// backend it is: the one TINDREL_KEYBOARD names, else the first that suits
// the session, else the last. An unknown name, and a backend that cannot be
// had, are told in a box; the program then goes on with a keyboard that
// has no keys. The keyboard tells in a box, once, of a lock that blinking
// needs and that has no key.
std::unique_ptr<Keyboard> ChooseKeyboard(
    const KeyboardEnvironment& environment, const KeyboardSurroundings& surroundings,
    MessageBoxes& boxes, std::span<const KeyboardBackend> backends = BuiltKeyboardBackends());

// The same choice for a program that cannot go on without the keyboard: a
// backend that cannot be had throws KeyboardUnavailable, and the keyboard
// is the backend's own, with no box for a missing key.
std::unique_ptr<Keyboard> OpenChosenKeyboard(
    const KeyboardEnvironment& environment, const KeyboardSurroundings& surroundings,
    MessageBoxes& boxes, std::span<const KeyboardBackend> backends = BuiltKeyboardBackends());

// The chosen backend's lights without their locks; throws
// KeyboardUnavailable, saying so, where that backend cannot have them.
std::unique_ptr<Keyboard> OpenChosenLightsOnly(const KeyboardEnvironment& environment,
                                               MessageBoxes& boxes,
                                               std::span<const KeyboardBackend> backends);

}  // namespace tindrel
