/*
 * Tests the check that runs when focus leaves a numeric field of the live window. A bad entry
 * raises a box, then the field gets its text selected and the focus back. SetUp starts the window.
 * Each test types through Enter, moves focus by Tab, a click or another window, and reads the
 * raised boxes from boxCloser. The last tests pin cases where no check may start: a second invalid
 * field, a message box and another window.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "live_window.h"

namespace tindrel::testing {
namespace {

class Validation : public ::testing::Test {
 protected:
  void SetUp() override { live.Start(); }

  QLineEdit& Field(std::string_view name) { return live.Control<QLineEdit>(name); }

  // Puts the text in the field and the focus on it, as the user would.
  QLineEdit& Enter(std::string_view name, const QString& text) {
    QLineEdit& field = Field(name);
    // Focus is set before the text, so the next loss of focus leaves this field, and that is what
    // runs the check.
    field.setFocus(Qt::MouseFocusReason);
    field.setText(text);
    return field;
  }

  // Sends Tab to whichever widget holds focus now; after Enter that is the field just filled.
  void PressTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

  bool FocusIsOn(std::string_view name) {
    // Focus comes back only after the box closes, so this polls with WaitUntil instead of reading
    // the focus once.
    return WaitUntil([&] { return QApplication::focusWidget() == &live.Control(name); });
  }

  LiveWindow live;
};

TEST_F(Validation, LeavingANonNumberShowsTheNoticeThenSelectsItAndTakesTheFocusBack) {
  Enter("Text21", "abc");
  PressTab();
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(live.boxCloser.closed[0].text, "Must be a numeric entry.");
  EXPECT_EQ(live.boxCloser.closed[0].caption, "Tindrel");
  EXPECT_EQ(live.boxCloser.closed[0].icon, QMessageBox::NoIcon);
  EXPECT_TRUE(FocusIsOn("Text21"));
  EXPECT_EQ(Field("Text21").selectedText(), "abc");
  EXPECT_EQ(Field("Text21").text(), "abc");
}

TEST_F(Validation, LeavingAZeroRateIsRefusedLikeANonNumber) {
  Enter("Text11", "0");
  PressTab();
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(live.boxCloser.closed[0].text, "Must be a non-zero numeric entry.");
  EXPECT_TRUE(FocusIsOn("Text11"));
  // Text1 still reads .001, so the refused rate was not carried into it.
  EXPECT_EQ(Field("Text1").text(), ".001");
}

TEST_F(Validation, LeavingAnIntervalRewritesItsRateAndStoresIt) {
  Enter("Text1", "4");
  PressTab();
  // The rate is the interval's reciprocal: 1 / 4 = 0.25.
  EXPECT_EQ(Field("Text11").text(), "0.25");
  EXPECT_EQ(live.Stored("Text11"), "0.25");
  EXPECT_TRUE(live.boxCloser.closed.empty());
}

TEST_F(Validation, ClickingAButtonChecksTheFieldLeft) {
  Enter("Text22", "x1");
  QPushButton& help = live.Control<QPushButton>("PushButton3");
  QTest::mouseClick(&help, Qt::LeftButton, {}, help.rect().center());
  ASSERT_FALSE(live.boxCloser.closed.empty());
  EXPECT_EQ(live.boxCloser.closed[0].text, "Must be a numeric entry.");
  EXPECT_TRUE(FocusIsOn("Text22"));
}

TEST_F(Validation, TwoInvalidFieldsNeverPingPong) {
  live.form.SetText("Text22", "xyz");
  QLineEdit& text21 = Enter("Text21", "abc");
  QLineEdit& text22 = Field("Text22");
  QTest::mouseClick(&text22, Qt::LeftButton, {}, text22.rect().center());
  // Time for a second check to fire if one would. Exactly one box, with focus and selection back
  // on Text21, shows the two fields did not keep taking focus from each other.
  QTest::qWait(200);
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), &text21);
  EXPECT_EQ(text21.selectedText(), "abc");
}

TEST_F(Validation, AMessageBoxTakingTheFocusStartsNoCheck) {
  Enter("Text23", "abc");
  live.boxes.Show("Something else", std::nullopt, kMbOk);
  QTest::qWait(100);
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(live.boxCloser.closed[0].text, "Something else");
  EXPECT_TRUE(FocusIsOn("Text23"));
}

TEST_F(Validation, AnotherWindowTakingTheFocusStartsNoCheck) {
  Enter("Text23", "abc");
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // Lets any deferred check run before the test asserts that none did.
  QTest::qWait(50);
  EXPECT_TRUE(live.boxCloser.closed.empty());
}

}  // namespace
}  // namespace tindrel::testing
