/*
 * Checks that Return, keypad Enter and Space each work a focused push button, running every button
 * test once per key through a parameterised fixture. Press gives the named control the focus,
 * waits until Qt reports that focus, then sends the key with its modifiers. The help buttons are
 * judged by the message box the BoxCloser closes, and the blink button by its caption and the
 * form's timer. A separate test shows that the first control draws its focus from the start,
 * because its picture changes once the focus leaves it.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "live_window.h"
#include "window/help_messages.h"

namespace tindrel::testing {
namespace {

struct EnterKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// Keypad Enter carries KeypadModifier because Qt reports keys from the keypad with that modifier,
// so a handler that checks modifiers sees the same event as a real press.
const EnterKey kEnterKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                               {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                               {"Space", Qt::Key_Space, Qt::NoModifier}};

class EnterOnAButton : public ::testing::TestWithParam<EnterKey> {
 protected:
  void SetUp() override { live.Start(); }
  // The focus is set and then waited for, because keyClick delivers to the widget whether or not
  // it holds the focus, and a key on an unfocused button would prove nothing about keyboard use.
  void Press(const char* button) {
    QWidget& control = live.Control(button);
    control.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &control; }));
    QTest::keyClick(&control, GetParam().key, GetParam().modifiers);
  }

  LiveWindow live;
};

TEST_P(EnterOnAButton, PressesTheHelpButtons) {
  const std::pair<const char*, std::string> buttons[] = {{"PushButton1", HelpMessage()},
                                                         {"PushButton3", ReturnOptionMessage()}};
  for (const auto& [button, text] : buttons) {
    // Cleared on each pass so that index 0 is the box this button opened, not one left from the
    // previous button.
    live.boxCloser.closed.clear();
    Press(button);
    ASSERT_TRUE(WaitUntil([&] { return !live.boxCloser.closed.empty(); })) << button;
    EXPECT_EQ(live.boxCloser.closed[0].text, BoxText(text)) << button;
  }
}

TEST_P(EnterOnAButton, StartsAndStopsBlinking) {
  auto& startStop = live.Control<QPushButton>("PushButton2");
  Press("PushButton2");
  // The first press is checked at once, while the second one's caption change is waited for.
  EXPECT_EQ(startStop.text(), "Stop Blinking");
  EXPECT_TRUE(live.form.TimerEnabled());
  Press("PushButton2");
  EXPECT_TRUE(WaitUntil([&] { return startStop.text() == "Start Blinking"; }));
}

// Test names must be alphanumeric, so the space is erased: "keypad Enter" becomes "keypadEnter",
// and the others stay "Return" and "Space".
INSTANTIATE_TEST_SUITE_P(Keys, EnterOnAButton, ::testing::ValuesIn(kEnterKeys),
                         [](const auto& key) {
                           std::string name = key.param.name;
                           std::erase(name, ' ');
                           return name;
                         });

TEST(Focus, TheFirstControlShowsItsFocusFromTheStart) {
  LiveWindow live;
  live.Start();
  QWidget& check1 = live.Control("Check1");
  ASSERT_EQ(QApplication::focusWidget(), &check1);
  // This grab is taken while Check1 holds the focus. After the focus moves away by mouse, a
  // different picture proves the focus mark was drawn from the start.
  const QImage focused = check1.grab().toImage();
  live.Control("Check2").setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitUntil([&] { return !check1.hasFocus(); }));
  EXPECT_NE(check1.grab().toImage(), focused);
}

}  // namespace
}  // namespace tindrel::testing
