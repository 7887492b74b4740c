/*
 * Picks one keyboard backend from the environment and opens it, showing its problems in message
 * boxes. ChooseBackend takes the backend TINDREL_KEYBOARD names when it is built; otherwise it
 * takes the session's. OpenChosenKeyboard and OpenChosenLightsOnly open that backend's full or
 * lights-only keyboard, with a tell callback that shows boxes. ChooseKeyboard wraps a keyboard
 * that opened in a MissingKeyNotice, and puts a KeylessKeyboard in place of one that threw.
 */
#include "keyboard_choice/keyboard_choice.h"

#include <algorithm>
#include <string>

#include "common/environment_variable.h"
#include "keyboard_choice/keyless_keyboard.h"
#include "keyboard_choice/missing_key_notice.h"

namespace tindrel {

namespace {

// Lists the built names comma-separated, such as "a, b" for two backends.
std::string UnknownBackendText(std::string_view name, std::span<const KeyboardBackend> backends) {
  std::string known;
  for (const KeyboardBackend& backend : backends) {
    known += (known.empty() ? "" : ", ") + std::string(backend.name);
  }
  return "TINDREL_KEYBOARD asks for the keyboard \"" + std::string(name) +
         "\", which this program does not have (it has: " + known +
         "). The keyboard of the session is used instead.";
}

const KeyboardBackend& SessionBackend(const KeyboardEnvironment& environment,
                                      std::span<const KeyboardBackend> backends) {
  const auto suiting = std::find_if(
      backends.begin(), backends.end(),
      [&](const KeyboardBackend& backend) { return backend.suitsSession(environment); });
  // The first suiting backend in build order wins; with none, the last one is used, so backends
  // must not be empty.
  return suiting != backends.end() ? *suiting : backends.back();
}

const KeyboardBackend& ChooseBackend(const KeyboardEnvironment& environment,
                                     std::span<const KeyboardBackend> backends,
                                     MessageBoxes& boxes) {
  if (environment.keyboard.empty()) return SessionBackend(environment, backends);
  const auto named = std::find_if(
      backends.begin(), backends.end(),
      [&](const KeyboardBackend& backend) { return backend.name == environment.keyboard; });
  if (named != backends.end()) return *named;
  // An unknown name is shown but does not stop the choice, which then goes on as if the variable
  // were unset.
  boxes.Show(UnknownBackendText(environment.keyboard, backends), std::nullopt,
             kMbOk | kMbIconExclamation);
  return SessionBackend(environment, backends);
}

// surroundings is a copy, so the caller's keeps its own tell; the lambda holds boxes by reference,
// so the boxes must outlive any keyboard that calls it.
KeyboardSurroundings TellingIn(MessageBoxes& boxes, KeyboardSurroundings surroundings) {
  surroundings.tell = [&boxes](const std::string& sentence) {
    boxes.Show(sentence, std::nullopt, kMbOk | kMbIconExclamation);
  };
  return surroundings;
}

}  // namespace

KeyboardEnvironment KeyboardEnvironment::OfThisProcess() {
  // The braces follow the field order of KeyboardEnvironment: keyboard, waylandDisplay,
  // sessionType, xDisplay.
  return {EnvironmentVariable("TINDREL_KEYBOARD"), EnvironmentVariable("WAYLAND_DISPLAY"),
          EnvironmentVariable("XDG_SESSION_TYPE"), EnvironmentVariable("DISPLAY")};
}

std::unique_ptr<Keyboard> OpenChosenKeyboard(const KeyboardEnvironment& environment,
                                             const KeyboardSurroundings& surroundings,
                                             MessageBoxes& boxes,
                                             std::span<const KeyboardBackend> backends) {
  return ChooseBackend(environment, backends, boxes).open(TellingIn(boxes, surroundings));
}

std::unique_ptr<Keyboard> OpenChosenLightsOnly(const KeyboardEnvironment& environment,
                                               MessageBoxes& boxes,
                                               std::span<const KeyboardBackend> backends) {
  const KeyboardBackend& backend = ChooseBackend(environment, backends, boxes);
  if (backend.openLightsOnly == nullptr) {
    throw KeyboardUnavailable(
        "The " + std::string(backend.name) +
        " keyboard changes the lights only with their locks, so they cannot blink alone; "
        "nothing was changed.");
  }
  // The lights-only keyboard gets no shared X connection, only the tell callback.
  return backend.openLightsOnly(TellingIn(boxes, {}));
}

std::unique_ptr<Keyboard> ChooseKeyboard(const KeyboardEnvironment& environment,
                                         const KeyboardSurroundings& surroundings,
                                         MessageBoxes& boxes,
                                         std::span<const KeyboardBackend> backends) {
  try {
    // With an unknown name that then fails to open, two boxes are shown: the unknown name's, then
    // the failure's. A KeylessKeyboard is not wrapped, so it shows no box for a missing key.
    return std::make_unique<MissingKeyNotice>(
        OpenChosenKeyboard(environment, surroundings, boxes, backends), boxes);
  } catch (const KeyboardUnavailable& failure) {
    boxes.Show(failure.what(), std::nullopt, kMbOk | kMbIconExclamation);
    return std::make_unique<KeylessKeyboard>();
  }
}

}  // namespace tindrel
