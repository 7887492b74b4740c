#include "console/console_keyboard.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tindrel {

namespace {

constexpr unsigned kTtyMajor = 4;           // the virtual consoles and serial ports
constexpr unsigned kLastConsoleMinor = 63;  // above are serial ports

}  // namespace

unsigned char FlagOf(Lock lock) {
  static constexpr auto kFlags =
      MakeLockTable<unsigned char>({K_CAPSLOCK, K_NUMLOCK, K_SCROLLLOCK});
  return kFlags[lock];
}

std::string TerminalName(int terminal) {
  const char* name = ttyname(terminal);
  return name != nullptr ? name : "it";
}

bool IsVirtualConsole(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISCHR(status.st_mode) &&
         major(status.st_rdev) == kTtyMajor && minor(status.st_rdev) <= kLastConsoleMinor;
}

ConsoleKeyboard::ConsoleKeyboard(int terminal)
    : terminal_(terminal), name_(TerminalName(terminal)) {
  if (!IsVirtualConsole(terminal)) {
    throw KeyboardUnavailable(
        "The console keyboard needs standard input to be a Linux virtual console "
        "(/dev/ttyN); " +
        name_ + " is not one.");
  }
  // Writing back what was read changes nothing, and tells now, not at the
  // first blink, whether the flags may be set at all.
  const unsigned char flags = ReadFlags();
  if (ioctl(terminal_, KDSKBLED, static_cast<unsigned long>(flags)) != 0) {
    if (errno == EPERM) {
      // Told alike to a blinking run and to --status, which both need this.
      throw KeyboardUnavailable(
          "The lock keys of " + name_ +
          " cannot be read or changed here: only that terminal itself (or root) may set "
          "them, and it is not this program's terminal.");
    }
    throw KeyboardUnavailable("The lock keys of " + name_ +
                              " cannot be changed: " + std::strerror(errno) + ".");
  }
}

// KDGKBLED gives the flags in the low bits and the defaults a reset would
// bring back in the next four; KDSKBLED takes the same, so the defaults
// written back are those read.
unsigned char ConsoleKeyboard::ReadFlags() const {
  return ReadTerminalByte(terminal_, KDGKBLED, "The lock keys of " + name_);
}

void ConsoleKeyboard::WriteFlags(unsigned char flags) const {
  WriteTerminalByte(terminal_, KDSKBLED, flags, "The lock keys of " + name_);
}

unsigned char ReadTerminalByte(int terminal, unsigned long request, const std::string& what) {
  unsigned char value = 0;
  if (ioctl(terminal, request, &value) != 0) {
    throw KeyboardUnavailable(what + " cannot be read: " + std::strerror(errno) + ".");
  }
  return value;
}

void WriteTerminalByte(int terminal, unsigned long request, unsigned long value,
                       const std::string& what) {
  if (ioctl(terminal, request, value) != 0) {
    throw KeyboardUnavailable(what + " cannot be changed: " + std::strerror(errno) + ".");
  }
}

bool ConsoleKeyboard::IsOn(Lock lock) { return (ReadFlags() & FlagOf(lock)) != 0; }

void ConsoleKeyboard::Press(Lock lock) { WriteFlags(ReadFlags() ^ FlagOf(lock)); }

}  // namespace tindrel
