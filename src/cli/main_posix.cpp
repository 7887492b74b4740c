// tindrel-blink on Linux: the keyboard the session's choice gives, signals
// as stop requests.

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/blink_keyboard_backends.h"
#include "cli/blink_main.h"
#include "cli/signal_stop_requests.h"
#include "cli/stderr_message_boxes.h"
#include "keyboard_choice/keyboard_choice.h"
#include "posix/posix_local_clock.h"

int main(int argc, char* argv[]) {
  using namespace tindrel;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  PosixLocalClock clock;
  StderrMessageBoxes boxes(std::cerr);
  const BlinkPlatform platform{
      [&] {
        return OpenChosenKeyboard(KeyboardEnvironment::OfThisProcess(), KeyboardSurroundings{}, boxes,
                                  BlinkKeyboardBackends());
      },
      [&] { return OpenChosenLightsOnly(KeyboardEnvironment::OfThisProcess(), boxes, BlinkKeyboardBackends()); },
      [] { return std::make_unique<SignalStopRequests>(); },
      clock, std::cout, std::cerr};
  const BlinkOutcome outcome = BlinkMain(arguments, platform);
  if (outcome.stopRequest) EndBySignal(*outcome.stopRequest);
  return outcome.exitStatus;
}
