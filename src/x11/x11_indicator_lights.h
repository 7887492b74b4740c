#pragma once

#include <memory>

#include "ports/keyboard.h"
#include "x11/display_blinkers.h"

namespace tindrel {

// The lock lights of an X display without their locks: each lock's named
// XKB indicator, switched directly, while the locked modifiers stay as they
// are (typed text keeps its case).
//
// Caps Lock's and Num Lock's indicators follow their modifier and refuse
// direct changes, so at a lock's first toggle its indicator map is
// swapped for an empty one that takes them, showing the light as it is.
// When it leaves the blinkers (or goes), every map taken is put back as it
// was, and with it the light; a watchdog process does the same should this
// process be killed first. A map is put back only where the light still
// has the empty one: a keyboard map the user loaded meanwhile stays, and
// only the light is put back on it.
//
// It takes turns with the other runs blinking the same display's lights,
// with or without their locks (DisplayBlinkers): what it puts back is how
// the first of them found each light, and the map the runs took last
// (TakenLightMaps); a map put back or loaded meanwhile is taken again at
// the light's next blink. The first run after runs killed together with
// their watchdogs puts back the maps they left taken before it starts.
//
// A lock "is on" when its light is; a lock "has a key" when the keyboard
// has its named indicator.
class X11IndicatorLights final : public Keyboard {
 public:
  // Opens a connection of its own to $DISPLAY. Throws KeyboardUnavailable
  // when the display cannot be opened or lacks XKEYBOARD, or the watchdog
  // cannot be started; nothing is changed then. tell hears of what it
  // cannot do and goes on without.
  explicit X11IndicatorLights(TellUser tell = {});
  ~X11IndicatorLights() override;
  X11IndicatorLights(const X11IndicatorLights&) = delete;
  X11IndicatorLights& operator=(const X11IndicatorLights&) = delete;

  bool IsOn(Lock lock) override;
  // A press flips the lock's light; a release does nothing.
  void Press(Lock lock) override;
  void Release(Lock) override {}
  bool HasKey(Lock lock) override;
  AllLockStates JoinBlinkers(const AllLockStates& now) override;
  void LeaveBlinkers() override;

 private:
  class Lights;
  std::unique_ptr<Lights> lights_;
};

}  // namespace tindrel
