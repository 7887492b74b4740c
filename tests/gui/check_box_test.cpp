/*
 * Tests the grayed (partly checked) state of each of Check1 to Check4, run once per name through
 * the parameter. Each test stores a value before the live window starts, so the window opens on
 * it, and then checks the box, the form's value and the stored text together. Clicks, the space
 * key and the program's own SetValue calls are all checked for writing their value through to the
 * store. The last test shows that a grayed Check1 gives no Caps Lock presses while blinking runs.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "live_window.h"

namespace tindrel::testing {
namespace {

constexpr const char* kCheckBoxes[] = {"Check1", "Check2", "Check3", "Check4"};

// Clicks the middle of the box, where the indicator and caption are.
void Click(QCheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center()); }

class GrayedCheckBox : public ::testing::TestWithParam<const char*> {
 protected:
  // Saves the value before Start so the window reads it as it loads, then empties the write log so
  // later counts hold only the test's own writes.
  void StartWithStored(const char* value) {
    live.store.SaveSetting(kSettingsApplication, kSettingsSection, GetParam(), value);
    live.Start();
    live.store.writes.clear();
  }
  QCheckBox& Box() { return live.Control<QCheckBox>(GetParam()); }

  LiveWindow live;
};

TEST_P(GrayedCheckBox, AStoredTwoShowsGrayedAndReadsTwo) {
  StartWithStored("2");
  EXPECT_EQ(Box().checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(live.form.Value(GetParam()), 2);
  EXPECT_EQ(live.Stored(GetParam()), "2");
  EXPECT_TRUE(live.boxCloser.closed.empty());
}

// From grayed, the first click clears the box rather than ticking it, and the clicks after that
// only alternate between clear and ticked.
TEST_P(GrayedCheckBox, ClicksThenRunClearTickedClearAndAreWrittenThrough) {
  StartWithStored("2");
  const std::pair<Qt::CheckState, const char*> afterEachClick[] = {
      {Qt::Unchecked, "0"}, {Qt::Checked, "1"}, {Qt::Unchecked, "0"}, {Qt::Checked, "1"}};
  for (const auto& [state, stored] : afterEachClick) {
    Click(Box());
    EXPECT_EQ(Box().checkState(), state) << stored;
    EXPECT_EQ(live.Stored(GetParam()), stored);
  }
  // Four clicks must give exactly four writes; the seeding write was cleared in StartWithStored.
  EXPECT_EQ(live.store.writes.size(), std::size(afterEachClick));
}

TEST_P(GrayedCheckBox, SpaceOnAGrayedBoxClearsItAsAClickDoes) {
  StartWithStored("2");
  Box().setFocus();
  QTest::keyClick(&Box(), Qt::Key_Space);
  EXPECT_EQ(live.form.Value(GetParam()), 0);
  EXPECT_EQ(live.Stored(GetParam()), "0");
}

// Each value the program sets is stored as its decimal text, so 2 is stored as "2".
TEST_P(GrayedCheckBox, TheProgramCanGrayATickedBoxAndTakeItBack) {
  StartWithStored("1");
  const int16_t values[] = {2, 1, 2, 0};
  for (int16_t value : values) {
    live.form.SetValue(GetParam(), value);
    EXPECT_EQ(live.form.Value(GetParam()), value);
    EXPECT_EQ(live.Stored(GetParam()), std::to_string(value));
  }
  // Set clear by the program, the box is a two-state box again.
  Click(Box());
  Click(Box());
  // From clear, two clicks give ticked and then clear again, so the value can end at 0 only if the
  // box skips the grayed state.
  EXPECT_EQ(live.form.Value(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(EachCheckBox, GrayedCheckBox, ::testing::ValuesIn(kCheckBoxes));

// Only a ticked row blinks: a grayed Check1 leaves Caps Lock alone.
TEST(GrayedCheckBoxWhileBlinking, AGrayedRowDoesNotBlink) {
  LiveWindow live;
  for (const auto& [key, value] :
       {std::pair{"Check1", "2"}, std::pair{"Check2", "1"}, std::pair{"Text22", "0.01"}})
    live.store.SaveSetting(kSettingsApplication, kSettingsSection, key, value);
  live.Start();
  // The same button both starts and stops the blinking.
  auto& startStop = live.Control<QPushButton>("PushButton2");
  QTest::mouseClick(&startStop, Qt::LeftButton);
  // Three Num Lock presses show that the ticked Check2 row blinked while Check1 stayed grayed.
  EXPECT_TRUE(WaitUntil([&] { return live.keyboard.Presses(Lock::Num) >= 3; }));
  QTest::mouseClick(&startStop, Qt::LeftButton);
  EXPECT_EQ(live.keyboard.Presses(Lock::Caps), 0);
  // Blinking leaves the grayed value itself unchanged.
  EXPECT_EQ(live.form.Value("Check1"), 2);
}

}  // namespace
}  // namespace tindrel::testing
