#pragma once

#include <memory>

#include "ports/keyboard.h"

namespace tindrel {

// The lock keys of an X display: presses and releases go in through XTest,
// lock states come out of XKB. A lock whose key has no modifier bound (Scroll
// Lock on stock keymaps, where the key toggles nothing) is carried by its
// named indicator, which this keyboard reads and flips itself.
//
// No Xlib header here: its macros (None, Bool, Status, ...) break toolkit
// headers included after it.
class X11Keyboard final : public Keyboard {
 public:
  // nullptr means $DISPLAY. Throws KeyboardUnavailable when the display
  // cannot be opened, lacks XTEST or XKEYBOARD, or has no key for one of the
  // three locks. A connection lost later ends the process with one line on
  // stderr.
  explicit X11Keyboard(const char* displayName = nullptr);
  ~X11Keyboard() override;
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  int16_t GetKeyState(int32_t virtualKey) override;
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override;
  uint32_t SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t recordSize) override;

 private:
  class Connection;  // the Xlib display and the lock keys found on it
  std::unique_ptr<Connection> connection_;
};

}  // namespace tindrel
