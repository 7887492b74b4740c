#pragma once

#include <memory>

#include "ports/keyboard.h"
#include "x11/display_blinkers.h"

struct _XDisplay;

namespace tindrel {

class XcbLink;

// The lock keys of an X display: presses and releases go in through XTest,
// lock states come out of XKB, both through XCB. A lock whose key has no
// modifier bound (Scroll Lock on stock keymaps, where the key toggles
// nothing) is carried by its named indicator, which this keyboard reads and
// flips itself.
//
// The keyboard follows changes of the keyboard map: a lock whose key the map
// lacks reads off and toggles nothing (HasKey is false), and works again once
// a key for it is back.
//
// A lock's state (its locked modifiers, or its light where no modifier is
// bound, also while the map lacks its key) is kept from XKB's reports of
// each change, and read with no request: a toggle is one round trip, its
// sync, which also asks what the key changed.
// A connection lost later ends the process with one line on stderr; an I/O
// error handler installed before (a toolkit's) still runs after that line.
//
// No Xlib header here: its macros (None, Bool, Status, ...) break toolkit
// headers included after it.
class X11Keyboard final : public Keyboard {
 public:
  // Opens a connection of its own to the display (nullptr means $DISPLAY)
  // and reads its events itself. Throws KeyboardUnavailable when the display
  // cannot be opened or lacks XTEST or XKEYBOARD. tell hears of what it
  // cannot do and goes on without.
  explicit X11Keyboard(const char* displayName = nullptr, TellUser tell = {});

  // Makes its requests on a connection that the front end opened and keeps
  // open for the keyboard's whole life. The front end reads that
  // connection's events and hands each one to NoticeEvent. Throws
  // KeyboardUnavailable when the display lacks XTEST or XKEYBOARD.
  explicit X11Keyboard(_XDisplay* sharedDisplay, TellUser tell = {});

  ~X11Keyboard() override;
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // One event of the shared connection, as XCB delivers it
  // (an xcb_generic_event_t). True for the server's report of a lock key
  // this keyboard pressed or released, to a window of the front end that
  // has the focus: the front end need not handle that event.
  bool NoticeEvent(const void* xcbEvent);

  // As the server's reports tell it: no request.
  bool IsOn(Lock lock) override;
  void Press(Lock lock) override;
  void Release(Lock lock) override;
  bool HasKey(Lock lock) override;
  AllLockStates ReadAll() override;
  // Locks or unlocks the modifiers the lock's light shows (XKB's own lock
  // request), or sets a light that shows none directly.
  bool SetWithoutKey(Lock lock, bool on) override;
  // Shared with every process that blinks the same X server's lights.
  AllLockStates JoinBlinkers(const AllLockStates& now) override;
  void LeaveBlinkers() override;

 private:
  X11Keyboard(std::unique_ptr<XcbLink> link, TellUser tell);

  class Connection;  // the XCB connection and the lock keys found on it
  std::unique_ptr<Connection> connection_;
  DisplayBlinkers blinkers_;
};

}  // namespace tindrel
