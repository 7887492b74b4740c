// Kills its X server: run only under tests/tools/with-xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "x11/x11_keyboard.h"

namespace tindrel {
namespace {

// Returns only if the keyboard outlives its server.
void LoseTheServerWhileReading(pid_t server) {
  X11Keyboard keyboard;
  if (kill(server, SIGTERM) != 0) return;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    keyboard.GetKeyState(kVkCapital);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(X11KeyboardLostDisplayTest, EndsWithOneClearLine) {
  // Only the private server of with-xvfb may be killed, never a desktop's.
  const char* pidText = std::getenv("XVFB_PID");
  ASSERT_NE(pidText, nullptr) << "run this under tests/tools/with-xvfb";
  const pid_t server = static_cast<pid_t>(std::atol(pidText));
  ASSERT_GT(server, 1) << "XVFB_PID=" << pidText;  // 0 and -1 would reach other processes
  EXPECT_EXIT(LoseTheServerWhileReading(server), ::testing::ExitedWithCode(1),
              "^tindrel: lost the connection to the X display :[0-9.]+; ending\\.\n$");
}

}  // namespace
}  // namespace tindrel
