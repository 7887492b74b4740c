#include "console/console_lights.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/console_keyboard.h"
#include "posix/watchdog.h"

namespace tindrel {

namespace {

// KDSETLED with any bit above the three lights: they follow the flags again.
constexpr unsigned long kLightsFollowFlags = 0xFF;

}  // namespace

// The lights may be set by whoever may set the flags; a console keyboard
// tells that (and why not) without changing anything. The watchdog has the
// terminal as its standard input.
ConsoleLights::ConsoleLights(int terminal) : terminal_(terminal), name_(TerminalName(terminal)) {
  ConsoleKeyboard{terminal};
  watchdog_ = std::make_unique<Watchdog>([](const std::string&) {
    ioctl(STDIN_FILENO, KDSETLED, kLightsFollowFlags);
  });
}

ConsoleLights::~ConsoleLights() {
  if (taken_) ioctl(terminal_, KDSETLED, kLightsFollowFlags);
  watchdog_->Done();
}

unsigned char ConsoleLights::ReadLights() const {
  return ReadTerminalByte(terminal_, KDGETLED, "The lights of " + name_);
}

void ConsoleLights::WriteLights(unsigned long lights) const {
  WriteTerminalByte(terminal_, KDSETLED, lights, "The lights of " + name_);
}

int16_t ConsoleLights::GetKeyState(int32_t virtualKey) {
  const unsigned char light = FlagOf(virtualKey);
  return light != 0 && (ReadLights() & light) != 0 ? 1 : 0;
}

uint32_t ConsoleLights::MapVirtualKeyA(uint32_t /*code*/, uint32_t /*mapType*/) { return 0; }

// The record size describes user32's binary layout; the records here are
// already C++ objects.
uint32_t ConsoleLights::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t /*recordSize*/) {
  uint32_t sent = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    const unsigned char light = FlagOf(record.wVk);
    if (record.type != kInputKeyboard || light == 0) continue;
    if ((record.dwFlags & kKeyEventKeyUp) == 0) {
      taken_ = true;
      WriteLights(ReadLights() ^ light);
    }
    ++sent;
  }
  return sent;
}

}  // namespace tindrel
