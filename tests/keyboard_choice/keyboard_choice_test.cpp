/*
 * Tests ChooseKeyboard over two fake backends: portal, which suits Wayland sessions, and x11,
 * which suits any session, listed in that order. The fakes write the backend they opened into the
 * shared `opened`, and portalFails makes the portal throw KeyboardUnavailable. SetUp resets both
 * before each test. Boxes go to RecordingBoxes so the tests can check what the user was told. The
 * last test checks the real BuiltKeyboardBackends list.
 */
#include "keyboard_choice/keyboard_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_keyboard.h"
#include "recording_boxes.h"

namespace tindrel {
namespace {

using ::testing::HasSubstr;

// The name of the backend each fake opened last, and whether it fails.
std::string opened;
bool portalFails = false;

std::unique_ptr<Keyboard> OpenX11(const KeyboardSurroundings&) {
  opened = "x11";
  return std::make_unique<testing::FakeKeyboard>();
}

std::unique_ptr<Keyboard> OpenPortal(const KeyboardSurroundings&) {
  opened = "portal";
  if (portalFails) throw KeyboardUnavailable("The desktop has no RemoteDesktop portal.");
  return std::make_unique<testing::FakeKeyboard>();
}

bool Wayland(const KeyboardEnvironment& environment) { return environment.IsWaylandSession(); }
bool Any(const KeyboardEnvironment&) { return true; }

// Order decides ties. With both backends suiting a Wayland session, portal is taken, so x11, which
// suits any session, must stay last.
const KeyboardBackend kBackends[] = {{"portal", Wayland, OpenPortal}, {"x11", Any, OpenX11}};

class KeyboardChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    opened.clear();
    portalFails = false;
  }

  std::unique_ptr<Keyboard> Choose(const KeyboardEnvironment& environment) {
    return ChooseKeyboard(environment, KeyboardSurroundings{}, boxes, kBackends);
  }

  testing::RecordingBoxes boxes;
};

TEST_F(KeyboardChoiceTest, TheVariableOverridesTheSessionAndTheSessionDecidesOtherwise) {
  struct Case {
    KeyboardEnvironment environment;  // TINDREL_KEYBOARD, WAYLAND_DISPLAY, XDG_SESSION_TYPE
    std::string chosen;
  };
  // An empty, tty or x11 session ends on x11. Either a Wayland display or a wayland session type
  // is enough for portal. A valid TINDREL_KEYBOARD beats both, even forcing portal in an x11
  // session.
  const Case cases[] = {
      {{"", "", ""}, "x11"},
      {{"", "", "x11"}, "x11"},
      {{"", "", "tty"}, "x11"},
      {{"", "wayland-0", ""}, "portal"},
      {{"", "", "wayland"}, "portal"},
      {{"", "wayland-0", "x11"}, "portal"},  // a Wayland display is there to be used
      {{"x11", "wayland-0", "wayland"}, "x11"},
      {{"portal", "", "x11"}, "portal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("TINDREL_KEYBOARD=" + c.environment.keyboard + " WAYLAND_DISPLAY=" +
                 c.environment.waylandDisplay + " XDG_SESSION_TYPE=" + c.environment.sessionType);
    // Cleared for each case, so a case that opened nothing cannot pass on the previous case's
    // value.
    opened.clear();
    EXPECT_NE(Choose(c.environment), nullptr);
    EXPECT_EQ(opened, c.chosen);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(KeyboardChoiceTest, AnUnknownNameIsToldThenTheSessionsKeyboardIsUsed) {
  struct Case {
    KeyboardEnvironment environment;
    std::string chosen;
  };
  // An unknown name falls back to the session's choice, as if it were unset.
  const Case cases[] = {
      {{"uinput", "", ""}, "x11"},
      {{"X11", "", ""}, "x11"},  // names are exact
      {{"uinput", "wayland-0", ""}, "portal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment.keyboard);
    boxes.shown.clear();
    Choose(c.environment);
    EXPECT_EQ(opened, c.chosen);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, HasSubstr("\"" + c.environment.keyboard + "\""));
    // The known names are listed in table order.
    EXPECT_THAT(boxes.shown[0].text, HasSubstr("(it has: portal, x11)"));
    EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconExclamation);
  }
}

TEST_F(KeyboardChoiceTest, ABackendThatCannotBeHadIsToldAndTheProgramGoesOnWithoutKeys) {
  portalFails = true;
  // The chosen keyboard is still usable after the portal threw. It has no keys, reports each lock
  // off, and ignores presses.
  const auto keyboard = Choose({"portal", "", ""});
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "The desktop has no RemoteDesktop portal.");
  for (const Lock lock : {Lock::Caps, Lock::Num, Lock::Scroll}) {
    EXPECT_FALSE(keyboard->IsOn(lock));
    EXPECT_FALSE(keyboard->HasKey(lock));
    keyboard->Press(lock);
    keyboard->Release(lock);
    EXPECT_FALSE(keyboard->IsOn(lock));
  }
}

TEST(BuiltKeyboardBackendsTest, TheLastOneSuitsEverySessionSoThereIsAlwaysAChoice) {
  const auto backends = BuiltKeyboardBackends();
  ASSERT_FALSE(backends.empty());
  for (const KeyboardEnvironment& session :
       {KeyboardEnvironment{}, KeyboardEnvironment{"", "wayland-0", "wayland"}}) {
    // Both an empty environment and a Wayland session must be suited by the last backend.
    EXPECT_TRUE(backends.back().suitsSession(session));
  }
  std::vector<std::string_view> names;
  for (const KeyboardBackend& backend : backends) names.push_back(backend.name);
  EXPECT_THAT(names, ::testing::Contains("x11"));
}

}  // namespace
}  // namespace tindrel
