#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/wayland_session.h"
#include "ports/keyboard.h"

struct _XDisplay;

namespace tindrel {

// What the keyboard choice reads from the environment.
struct KeyboardEnvironment {
  std::string keyboard;        // TINDREL_KEYBOARD: a backend's name, or empty
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string sessionType;     // XDG_SESSION_TYPE
  std::string xDisplay = {};   // DISPLAY

  static KeyboardEnvironment OfThisProcess();
  bool IsWaylandSession() const { return tindrel::IsWaylandSession(waylandDisplay, sessionType); }
};

// The X connection of a front end that has one, lent to a keyboard that
// needs one: the front end keeps it open and reads its events.
class SharedXConnection {
 public:
  virtual ~SharedXConnection() = default;
  virtual _XDisplay* Display() = 0;
  // From now on, each event read from the connection (an
  // xcb_generic_event_t) also goes to the listener, which returns true for
  // an event that only it needed: the front end then drops it.
  virtual void ListenToEvents(std::function<bool(const void* xcbEvent)> listener) = 0;
};

// What the front end offers the keyboard it is given.
struct KeyboardSurroundings {
  SharedXConnection* x11 = nullptr;  // nullptr: the front end is not on X
  // Tells the user, in one sentence, of something the keyboard cannot do
  // and goes on without; the keyboard choice sets it.
  std::function<void(const std::string& sentence)> tell = {};
};

// One keyboard backend the program can be built with.
struct KeyboardBackend {
  std::string_view name;  // the value of TINDREL_KEYBOARD that asks for it
  // Whether it is the one for such a session when TINDREL_KEYBOARD is unset.
  bool (*suitsSession)(const KeyboardEnvironment& environment);
  // Throws KeyboardUnavailable, saying why, when it cannot be had.
  std::unique_ptr<Keyboard> (*open)(const KeyboardSurroundings& surroundings);
  // A keyboard whose lock lights change without their locks, on a
  // connection of its own; nullptr where the lights cannot be had alone.
  // Throws KeyboardUnavailable like open.
  std::unique_ptr<Keyboard> (*openLightsOnly)(const KeyboardSurroundings& surroundings) = nullptr;
};

}  // namespace tindrel
