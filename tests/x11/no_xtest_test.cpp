// Runs against a server started without XTEST (see CMakeLists.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "server_probe.h"
#include "x11/x11_keyboard.h"

namespace tindrel {
namespace {

TEST(X11KeyboardUnavailableTest, AServerWithoutXTestIsNamed) {
  // The probe opens the display from DISPLAY, which fails when it is unset, so getenv below has a
  // value.
  testing::ServerProbe probe;
  ASSERT_FALSE(probe.HasExtension("XTEST")) << "this test needs a server started without XTEST";
  const std::string name = std::getenv("DISPLAY");
  // Only building the keyboard must throw. The message has to name the display in quotes, so the
  // user can tell which server lacks XTEST.
  EXPECT_THAT([] { X11Keyboard keyboard; },
              ::testing::ThrowsMessage<KeyboardUnavailable>(
                  ::testing::HasSubstr("The X display \"" + name + "\" has no XTEST extension")));
}

}  // namespace
}  // namespace tindrel
