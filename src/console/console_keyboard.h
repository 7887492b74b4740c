#pragma once

#include <string>

#include "ports/keyboard.h"

namespace tindrel {

// The lock keys of a Linux virtual console: its lock flags, read and set
// on the terminal itself (KDGKBLED / KDSKBLED). The foreground console's
// lights follow them. Every read asks the terminal, so a lock changed by
// hand meanwhile is seen, and a restore puts back exactly what was there.
class ConsoleKeyboard final : public Keyboard {
 public:
  // Throws KeyboardUnavailable when the descriptor is not a virtual console
  // or its flags may not be set from this process (a terminal that is
  // neither the caller's own nor changed as root).
  explicit ConsoleKeyboard(int terminal);

  bool IsOn(Lock lock) override;
  // A press toggles the lock's flag; a release changes nothing.
  void Press(Lock lock) override;
  void Release(Lock) override {}

 private:
  unsigned char ReadFlags() const;
  void WriteFlags(unsigned char flags) const;

  int terminal_;
  std::string name_;  // for the messages
};

// The lock's bit in the console's flags, which is also its light's bit.
unsigned char FlagOf(Lock lock);

// The terminal's path, for messages.
std::string TerminalName(int terminal);

// One byte of a terminal's state through an ioctl (flags or lights). A
// failure throws KeyboardUnavailable, saying "<what> cannot be read/changed".
unsigned char ReadTerminalByte(int terminal, unsigned long request, const std::string& what);
void WriteTerminalByte(int terminal, unsigned long request, unsigned long value,
                       const std::string& what);

// Whether the descriptor is a Linux virtual console (/dev/ttyN, /dev/tty0).
bool IsVirtualConsole(int descriptor);

}  // namespace tindrel
