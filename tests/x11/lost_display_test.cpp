// Kills its X server: run only under tests/tools/with-xvfb, one test per
// server (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "shared_display.h"
#include "x11/x11_keyboard.h"

// After gtest, whose names Xlib's macros (None, ...) would break.
#include <X11/Xlib.h>

namespace tindrel {
namespace {

// Named after the program that lost it, this test's.
const char kLostLine[] =
    "lost_display_test: lost the connection to the X display :[0-9.]+; ending\\.\n";

pid_t PrivateServer() {
  // Only the private server of with-xvfb may be killed, never a desktop's.
  const char* pidText = std::getenv("XVFB_PID");
  if (pidText == nullptr) return 0;
  return static_cast<pid_t>(std::atol(pidText));
}

// Returns only if the keyboard outlives its server.
void LoseTheServerWhileReading(pid_t server, X11Keyboard& keyboard) {
  if (kill(server, SIGTERM) != 0) return;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    keyboard.IsOn(Lock::Caps);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void LoseTheServerWhileReadingOwnConnection(pid_t server) {
  X11Keyboard keyboard;
  LoseTheServerWhileReading(server, keyboard);
}

// Stands for a toolkit's handler, installed before the keyboard was made.
int EarlierHandler(Display*) {
  std::fputs("the earlier handler ran\n", stderr);
  _exit(3);
}

class X11KeyboardLostDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = PrivateServer();
    ASSERT_GT(server_, 1)
        << "run this under tests/tools/with-xvfb";  // 0 and -1 would reach other processes
  }
  pid_t server_ = 0;
};

// Xlib's own default handler would only repeat the line.
TEST_F(X11KeyboardLostDisplayTest, EndsWithOneClearLine) {
  EXPECT_EXIT(LoseTheServerWhileReadingOwnConnection(server_), ::testing::ExitedWithCode(1),
              std::string("^") + kLostLine + "$");
}

// The toolkit's handler is for the toolkit's connection, which the
// keyboard borrows.
TEST_F(X11KeyboardLostDisplayTest, AHandlerInstalledBeforeRunsAfterTheLine) {
  EXPECT_EXIT(
      {
        XSetIOErrorHandler(EarlierHandler);
        testing::SharedDisplay toolkits;
        X11Keyboard keyboard(toolkits.Display());
        LoseTheServerWhileReading(server_, keyboard);
      },
      ::testing::ExitedWithCode(3), std::string("^") + kLostLine + "the earlier handler ran\n$");
}

}  // namespace
}  // namespace tindrel
