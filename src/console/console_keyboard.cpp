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

constexpr unsigned kTtyMajor = 4;       // the virtual consoles and serial ports
constexpr unsigned kLastConsoleMinor = 63;  // above are serial ports

}  // namespace

unsigned char FlagOf(int32_t virtualKey) {
  switch (virtualKey) {
    case kVkScroll: return K_SCROLLLOCK;
    case kVkNumLock: return K_NUMLOCK;
    case kVkCapital: return K_CAPSLOCK;
    default: return 0;
  }
}

std::string TerminalName(int terminal) {
  const char* name = ttyname(terminal);
  return name != nullptr ? name : "it";
}

bool IsVirtualConsole(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISCHR(status.st_mode) && major(status.st_rdev) == kTtyMajor &&
         minor(status.st_rdev) <= kLastConsoleMinor;
}

ConsoleKeyboard::ConsoleKeyboard(int terminal) : terminal_(terminal), name_(TerminalName(terminal)) {
  if (!IsVirtualConsole(terminal)) {
    throw KeyboardUnavailable("The console keyboard needs standard input to be a Linux virtual console "
                              "(/dev/ttyN); " + name_ + " is not one.");
  }
  // Writing back what was read changes nothing, and tells now, not at the
  // first blink, whether the flags may be set at all.
  const unsigned char flags = ReadFlags();
  if (ioctl(terminal_, KDSKBLED, static_cast<unsigned long>(flags)) != 0) {
    if (errno == EPERM) {
      // Told alike to a blinking run and to --status, which both need this.
      throw KeyboardUnavailable("The lock keys of " + name_ +
                                " cannot be read or changed here: only that terminal itself (or root) may set "
                                "them, and it is not this program's terminal.");
    }
    throw KeyboardUnavailable("The lock keys of " + name_ + " cannot be changed: " + std::strerror(errno) + ".");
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

void WriteTerminalByte(int terminal, unsigned long request, unsigned long value, const std::string& what) {
  if (ioctl(terminal, request, value) != 0) {
    throw KeyboardUnavailable(what + " cannot be changed: " + std::strerror(errno) + ".");
  }
}

int16_t ConsoleKeyboard::GetKeyState(int32_t virtualKey) {
  const unsigned char flag = FlagOf(virtualKey);
  return flag != 0 && (ReadFlags() & flag) != 0 ? 1 : 0;
}

uint32_t ConsoleKeyboard::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  const KeyboardLock* lock = FindKeyboardLock(code);
  return mapType == kMapVkToVsc && lock != nullptr ? lock->inputCode : 0;
}

// The record size describes user32's binary layout; the records here are
// already C++ objects.
uint32_t ConsoleKeyboard::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t /*recordSize*/) {
  uint32_t sent = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    const unsigned char flag = FlagOf(record.wVk);
    if (record.type != kInputKeyboard || flag == 0) continue;
    if ((record.dwFlags & kKeyEventKeyUp) == 0) WriteFlags(ReadFlags() ^ flag);
    ++sent;
  }
  return sent;
}

}  // namespace tindrel
