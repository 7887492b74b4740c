/*
 * Tests the settings through the live window. The first start stores a default for every field,
 * and clicks and keystrokes are written through one by one, as the RecordingFileStore's writes
 * show. Setting unchanged text writes nothing, and a grayed checkbox is stored as 2. A bad stored
 * value is reported in an Application Error box while the load goes on. Stored rereads the file
 * through a fresh store, so each check sees what is on disk rather than any state held in memory.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/runtime_error.h"
#include "live_window.h"
#include "first_start.h"

namespace tindrel::testing {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

TEST(Settings, FirstStartStoresEveryFieldWithItsDefault) {
  LiveWindow live;
  live.Start();
  for (const auto& [key, text] : FirstStartWrites(".")) EXPECT_EQ(live.Stored(key), text) << key;
  EXPECT_TRUE(live.Control<QCheckBox>("Check1").isChecked());
  EXPECT_FALSE(live.Control<QCheckBox>("Check2").isChecked());
  EXPECT_EQ(live.Control<QLineEdit>("Text21").text(), "0.3");
  EXPECT_TRUE(live.boxCloser.closed.empty());
}

TEST(Settings, ClicksAreWrittenThroughAsTheyHappen) {
  LiveWindow live;
  live.Start();
  // Drops the first start's writes, so only the clicks are counted.
  live.store.writes.clear();
  auto& check2 = live.Control<QCheckBox>("Check2");
  QTest::mouseClick(&check2, Qt::LeftButton, {}, check2.rect().center());
  EXPECT_EQ(live.Stored("Check2"), "1");
  QTest::mouseClick(&check2, Qt::LeftButton, {}, check2.rect().center());
  EXPECT_EQ(live.Stored("Check2"), "0");
  // Exactly one write for each click, in order.
  EXPECT_EQ(live.store.writes, (Writes{{"Check2", "1"}, {"Check2", "0"}}));
}

TEST(Settings, GrayedBoxIsStoredAsTwoAndAClickLeavesItClearOrTicked) {
  LiveWindow live;
  live.Start();
  // Value 2 is the grayed state. A click moves it to clear or ticked, and the stored text follows,
  // while 3 is rejected with RuntimeError.
  live.form.SetValue("Check3", 2);
  EXPECT_EQ(live.Stored("Check3"), "2");
  auto& check3 = live.Control<QCheckBox>("Check3");
  QTest::mouseClick(&check3, Qt::LeftButton, {}, check3.rect().center());
  EXPECT_NE(live.form.Value("Check3"), 2);
  EXPECT_EQ(live.Stored("Check3"), std::to_string(live.form.Value("Check3")));
  EXPECT_THROW(live.form.SetValue("Check3", 3), RuntimeError);
}

TEST(Settings, TypingWritesEveryKeystroke) {
  LiveWindow live;
  live.Start();
  auto& text22 = live.Control<QLineEdit>("Text22");
  text22.setFocus();
  // Cleared before the write log is emptied, so the write caused by clearing the field is not
  // counted.
  text22.clear();
  live.store.writes.clear();
  QTest::keyClicks(&text22, "1.5");
  // One write per keystroke, each holding the whole text so far.
  EXPECT_EQ(live.store.writes, (Writes{{"Text22", "1"}, {"Text22", "1."}, {"Text22", "1.5"}}));
  EXPECT_EQ(live.Stored("Text22"), "1.5");
}

TEST(Settings, SettingTheSameTextWritesNothing) {
  LiveWindow live;
  live.Start();
  live.store.writes.clear();
  // The same text as the current one causes no write, while a new text causes exactly one.
  live.form.SetText("Text21", "0.3");
  EXPECT_TRUE(live.store.writes.empty());
  live.form.SetText("Text21", "0.25");
  EXPECT_EQ(live.store.writes, (Writes{{"Text21", "0.25"}}));
}

struct BadValue {
  const char* key;
  const char* text;
  const char* report;  // the failure and its line
};

class StoredBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(StoredBadValue, IsReportedWithItsLineAndTheLoadGoesOn) {
  LiveWindow live;
  // Written straight into the store before Start, so Form_Load reads the bad value.
  live.store.SaveSetting(kSettingsApplication, kSettingsSection, GetParam().key, GetParam().text);
  live.Start();
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  const BoxCloser::Box& box = live.boxCloser.closed[0];
  EXPECT_EQ(box.caption, "Application Error");
  EXPECT_EQ(box.icon, QMessageBox::Warning);
  // The report opens with the failure and where it happened. Its lines are separated by line feeds
  // alone, with no carriage return.
  EXPECT_TRUE(box.text.startsWith(GetParam().report)) << box.text.toStdString();
  EXPECT_FALSE(box.text.contains('\r'));
  // The steps after the failing one still ran.
  EXPECT_EQ(live.Control<QLineEdit>("Text23").text(), "0.3");
}

// Four stored values that fail: a word in a checkbox, a checkbox value out of range, letters in a
// number field, and a zero in Text1 that leads to a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredBadValue,
    ::testing::Values(
        BadValue{"Check2", "yes",
                 "Type mismatch\nin Vostrel2021/08/31.Form1.Form_Load at line 132\n\n"},
        BadValue{"Check3", "7",
                 "Invalid property value\nin Vostrel2021/08/31.Form1.Form_Load at line 134"},
        BadValue{"Text2", "abc", "Type mismatch\nin Vostrel2021/08/31.Form1.Form_Load at line 146"},
        BadValue{"Text1", "0",
                 "Division by zero\nin Vostrel2021/08/31.Form1.Form_Load at line 148"}));

}  // namespace
}  // namespace tindrel::testing
