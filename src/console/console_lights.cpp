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
  watchdog_ = std::make_unique<Watchdog>(
      [](const std::string&) { ioctl(STDIN_FILENO, KDSETLED, kLightsFollowFlags); });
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

bool ConsoleLights::IsOn(Lock lock) { return (ReadLights() & FlagOf(lock)) != 0; }

void ConsoleLights::Press(Lock lock) {
  taken_ = true;
  WriteLights(ReadLights() ^ FlagOf(lock));
}

}  // namespace tindrel
