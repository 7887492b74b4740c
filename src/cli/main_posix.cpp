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

#ifdef TINDREL_CLI_QT_APPLICATION
#include <QCoreApplication>
#endif

int main(int argc, char* argv[]) {
  using namespace tindrel;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  PosixLocalClock clock;
  StderrMessageBoxes boxes(std::cerr);
#ifdef TINDREL_CLI_QT_APPLICATION
  // The portal keyboard waits for the desktop's D-Bus answers in Qt event
  // loops, which want an application object.
  QCoreApplication application(argc, argv);
#endif
  const BlinkPlatform platform{
      [&] { return OpenChosenKeyboard(KeyboardEnvironment::OfThisProcess(), KeyboardSurroundings{}, boxes); },
      [] { return std::make_unique<SignalStopRequests>(); },
      clock, std::cout, std::cerr};
  const BlinkOutcome outcome = BlinkMain(arguments, platform);
  if (outcome.stopRequest) EndBySignal(*outcome.stopRequest);
  return outcome.exitStatus;
}
