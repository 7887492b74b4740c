#include "cli/blink_options.h"

#include <gtest/gtest.h>

#include "cli/usage_text.h"

namespace tindrel {
namespace {

// Without --pause, tindrel-blink pauses as long as a fresh window does, and
// its help says so.
TEST(BlinkOptionsTest, WithoutPauseTheWindowsFirstPauseIsTakenAndTheHelpNamesIt) {
  EXPECT_EQ(ParseBlinkOptions({}).pauseSeconds, 0.3);
  EXPECT_NE(kBlinkHelp.find("the pause after each toggle (default 0.3)\n"), std::string::npos)
      << kBlinkHelp;
}

}  // namespace
}  // namespace tindrel
