// tindrel-blink.exe: user32's keyboard, console control events as stop
// requests.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/blink_main.h"
#include "cli/console_stop_requests.h"
#include "win32/local_clock.h"
#include "win32/user32_keyboard.h"

int main(int argc, char* argv[]) {
  using namespace tindrel;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  LocalClock clock;
  const BlinkPlatform platform{[] { return std::make_unique<User32Keyboard>(); },
                               []() -> std::unique_ptr<Keyboard> {
                                 throw KeyboardUnavailable(
                                     "Windows changes the lights only with their locks, so they "
                                     "cannot blink alone; nothing was changed.");
                               },
                               [] { return std::make_unique<ConsoleStopRequests>(); },
                               clock,
                               stdout,
                               stderr};
  const BlinkOutcome outcome = BlinkMain(arguments, platform);
  // A stop request (Ctrl+C, Ctrl+Break or a console close) ends the process with the code Ctrl+C
  // gives uncaught, so callers see an interrupted run. stdout is flushed first so that lines
  // already written through the C stream are not lost.
  if (outcome.stopRequest) {
    std::fflush(stdout);
    ExitProcess(kControlCExitCode);
  }
  return outcome.exitStatus;
}
