// Kills its X server (see CMakeLists.txt): run it alone against a private one.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "x11/x11_keyboard.h"

namespace tindrel {
namespace {

// The server writes its PID into /tmp/.X<N>-lock for display :N.
pid_t ServerPid() {
  const std::string display = std::getenv("DISPLAY");
  const std::string number = display.substr(display.find(':') + 1);
  std::ifstream lock("/tmp/.X" + number.substr(0, number.find('.')) + "-lock");
  pid_t pid = 0;
  lock >> pid;
  return pid;
}

// Returns only if the keyboard outlives its server.
void LoseTheServerWhileReading() {
  X11Keyboard keyboard;
  const pid_t server = ServerPid();
  if (server <= 0 || kill(server, SIGTERM) != 0) return;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    keyboard.GetKeyState(kVkCapital);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(X11KeyboardLostDisplayTest, EndsWithOneClearLine) {
  EXPECT_EXIT(LoseTheServerWhileReading(), ::testing::ExitedWithCode(1),
              "^tindrel: lost the connection to the X display :[0-9.]+; ending\\.\n$");
}

}  // namespace
}  // namespace tindrel
