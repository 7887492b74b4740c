// The keyboard the program gets, with the backends it is built with: the
// portal's in a Wayland session or when asked for by name, X11's otherwise.
#include "keyboard_choice/keyboard_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "recording_boxes.h"

namespace tindrel {
namespace {

using ::testing::HasSubstr;

enum class Chosen { kPortal, kX11 };

struct Case {
  KeyboardEnvironment environment;  // TINDREL_KEYBOARD, WAYLAND_DISPLAY, XDG_SESSION_TYPE
  Chosen chosen;
};

const Case kCases[] = {
    {{"", "wayland-0", ""}, Chosen::kPortal},
    {{"", "", "wayland"}, Chosen::kPortal},
    {{"portal", "", "x11"}, Chosen::kPortal},
    {{"", "", "x11"}, Chosen::kX11},
    {{"", "", ""}, Chosen::kX11},
    {{"x11", "wayland-0", "wayland"}, Chosen::kX11},
};

// Neither keyboard can be had here (no X display, no session bus), and each
// says so in its own way: the X11 one when opened, the portal's, which asks
// the desktop only for the first key, then.
TEST(KeyboardChoiceWithPortalTest, TheSessionOrTheVariableDecides) {
  ::unsetenv("DISPLAY");
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE("TINDREL_KEYBOARD=" + c.environment.keyboard + " WAYLAND_DISPLAY=" +
                 c.environment.waylandDisplay + " XDG_SESSION_TYPE=" + c.environment.sessionType);
    testing::RecordingBoxes boxes;
    const auto keyboard = ChooseKeyboard(c.environment, KeyboardSurroundings{}, boxes);
    if (c.chosen == Chosen::kX11) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_THAT(boxes.shown[0].text, HasSubstr("X display"));
      continue;
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_THAT([&] { keyboard->Press(Lock::Caps); },
                ::testing::ThrowsMessage<KeyboardUnavailable>(HasSubstr("desktop session bus")));
  }
}

}  // namespace
}  // namespace tindrel
