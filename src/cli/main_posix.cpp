// tindrel-blink on Linux: the X11 keyboard, signals as stop requests.

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/blink_main.h"
#include "cli/signal_stop_requests.h"
#include "posix/posix_local_clock.h"
#include "x11/x11_keyboard.h"

int main(int argc, char* argv[]) {
  using namespace tindrel;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  PosixLocalClock clock;
  const BlinkPlatform platform{
      [] { return std::make_unique<X11Keyboard>(); },
      [] { return std::make_unique<SignalStopRequests>(); },
      clock, std::cout, std::cerr};
  const BlinkOutcome outcome = BlinkMain(arguments, platform);
  if (outcome.stopRequest) EndBySignal(*outcome.stopRequest);
  return outcome.exitStatus;
}
