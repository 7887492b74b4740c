// tindrel-blink on Linux: the keyboard the session's choice gives, signals
// as stop requests.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/blink_keyboard_backends.h"
#include "cli/blink_main.h"
#include "cli/signal_stop_requests.h"
#include "cli/stderr_message_boxes.h"
#include "keyboard_choice/keyboard_choice.h"
#include "posix/local_clock.h"

namespace {

// A standard descriptor the caller left closed would go to the next file
// opened (the X connection), and the status be written into it: each is
// kept open, on /dev/null, before anything else opens. Opened for reading
// only, so that what is written to it fails as it would have failed closed
// (EBADF), and output nobody can read is told as a failure.
void KeepStandardDescriptorsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one.
    if (::open("/dev/null", O_RDONLY) != fd) _exit(1);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tindrel;
  KeepStandardDescriptorsOpen();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  LocalClock clock;
  StderrMessageBoxes boxes(stderr);
  const BlinkPlatform platform{[&] {
                                 return OpenChosenKeyboard(KeyboardEnvironment::OfThisProcess(),
                                                           KeyboardSurroundings{}, boxes,
                                                           BlinkKeyboardBackends());
                               },
                               [&] {
                                 return OpenChosenLightsOnly(KeyboardEnvironment::OfThisProcess(),
                                                             boxes, BlinkKeyboardBackends());
                               },
                               [] { return std::make_unique<SignalStopRequests>(); },
                               clock,
                               stdout,
                               stderr};
  const BlinkOutcome outcome = BlinkMain(arguments, platform);
  if (outcome.stopRequest) EndBySignal(*outcome.stopRequest);
  return outcome.exitStatus;
}
