// tindrel-blink on Linux: the keyboard the session's choice gives, signals
// as stop requests.

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/blink_main.h"
#include "cli/signal_stop_requests.h"
#include "cli/stderr_message_boxes.h"
#include "keyboard_choice/keyboard_choice.h"
#include "posix/posix_local_clock.h"

#ifdef TINDREL_BLINK_PORTAL_MODULE
#include "cli/portal_module.h"
#endif

namespace tindrel::x11 {
KeyboardBackend Backend();
}
#ifdef TINDREL_BLINK_CONSOLE_KEYBOARD
namespace tindrel::console {
KeyboardBackend Backend();
}
#endif

int main(int argc, char* argv[]) {
  using namespace tindrel;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // The choice's backends in the order of the build's, the portal's from
  // its module, and the text console's, which only this program has.
  const KeyboardBackend backends[] = {
#ifdef TINDREL_BLINK_PORTAL_MODULE
      PortalModuleBackend(),
#endif
#ifdef TINDREL_BLINK_CONSOLE_KEYBOARD
      console::Backend(),
#endif
      x11::Backend()};
  PosixLocalClock clock;
  StderrMessageBoxes boxes(std::cerr);
  const BlinkPlatform platform{
      [&] { return OpenChosenKeyboard(KeyboardEnvironment::OfThisProcess(), KeyboardSurroundings{}, boxes, backends); },
      [] { return std::make_unique<SignalStopRequests>(); },
      clock, std::cout, std::cerr};
  const BlinkOutcome outcome = BlinkMain(arguments, platform);
  if (outcome.stopRequest) EndBySignal(*outcome.stopRequest);
  return outcome.exitStatus;
}
