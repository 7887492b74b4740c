#include <gtest/gtest.h>

#include "common/error_trap.h"
#include "engine_fixture.h"

namespace tindrel {
namespace {

using testing::EngineFixture;

TEST(Start, RecordsTheLocksLoadsTheCountdownsAndArmsTheTimer) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(kVkCapital, true);
  engine.form.texts["Text2"] = "0.5";
  engine.form.texts["Text3"] = "2.5";
  engine.blinker.PushButton2_Click();
  auto& memory = engine.blinker.Memory();
  EXPECT_TRUE(memory[Lock::Caps].onAtStart);
  EXPECT_FALSE(memory[Lock::Num].onAtStart);
  EXPECT_FALSE(memory[Lock::Scroll].onAtStart);
  EXPECT_EQ(memory[Lock::Caps].ticksLeft, 0);
  EXPECT_EQ(memory[Lock::Num].ticksLeft, 50);
  EXPECT_EQ(memory[Lock::Scroll].ticksLeft, 250);
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStopCaption);
  EXPECT_EQ(engine.form.TimerInterval(), 10);
  EXPECT_TRUE(engine.form.TimerEnabled());
}

TEST(Start, ABadIntervalIsReportedAndBlinkingStartsAnyway) {
  EngineFixture engine;
  engine.blinker.Memory()[Lock::Num].ticksLeft = 7;
  engine.form.texts["Text2"] = "";
  engine.blinker.PushButton2_Click();
  ASSERT_EQ(engine.boxes.shown.size(), 1u);
  EXPECT_EQ(engine.boxes.shown[0].text, ErrorReportText("Type mismatch", "PushButton2_Click", RowOf(Lock::Num).countdownLine));
  EXPECT_EQ(engine.blinker.Memory()[Lock::Num].ticksLeft, 7);
  EXPECT_TRUE(engine.form.TimerArmed());
}

TEST(Stop, RestoresOnlyTheLocksThatDifferAPauseApart) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(kVkCapital, true);
  engine.blinker.PushButton2_Click();
  engine.keyboard.SetLockOn(kVkCapital, false);
  engine.keyboard.SetLockOn(kVkScroll, true);  // switched by hand while blinking
  engine.form.SetTimerInterval(0);           // keep the cycle out of this test
  engine.form.SetTimerInterval(10);
  engine.blinker.PushButton2_Click();
  EXPECT_TRUE(engine.keyboard.LockOn(kVkCapital));
  EXPECT_FALSE(engine.keyboard.LockOn(kVkScroll));
  EXPECT_TRUE(engine.PressTimes(kVkNumLock).empty());
  ASSERT_EQ(engine.PressTimes(kVkCapital).size(), 1u);
  // Each gap may run a millisecond long: the pumps sleep whole milliseconds.
  EXPECT_NEAR(engine.PressTimes(kVkCapital)[0], 0.1, 0.0015);
  EXPECT_NEAR(engine.PressTimes(kVkScroll)[0], 0.3, 0.0045);
  EXPECT_NEAR(engine.clock.Elapsed(), 0.3, 0.0045);
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
  EXPECT_FALSE(engine.form.TimerArmed());
}

TEST(Stop, WithTheOptionClearSendsNothingAndReturnsAtOnce) {
  EngineFixture engine;
  engine.form.values["Check4"] = 0;
  engine.blinker.PushButton2_Click();
  engine.keyboard.SetLockOn(kVkCapital, true);
  engine.blinker.PushButton2_Click();
  EXPECT_TRUE(engine.keyboard.SentRecords().empty());
  EXPECT_EQ(engine.clock.Elapsed(), 0);
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
}

TEST(Stop, RestoresTheStatesOfThisStartEvenWhenTheOptionWasClearAtStart) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(kVkNumLock, true);
  engine.form.values["Check4"] = 0;
  engine.blinker.PushButton2_Click();
  engine.form.values["Check4"] = 1;
  engine.keyboard.SetLockOn(kVkNumLock, false);
  engine.blinker.PushButton2_Click();
  EXPECT_TRUE(engine.keyboard.LockOn(kVkNumLock));  // as at Start, not switched off
}

TEST(Stop, AClickDuringTheRestoreStopsAgainInsideIt) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(kVkCapital, true);
  engine.blinker.PushButton2_Click();
  engine.keyboard.SetLockOn(kVkCapital, false);
  engine.keyboard.SetLockOn(kVkNumLock, true);
  engine.ClickAt(0.05);
  engine.blinker.PushButton2_Click();
  EXPECT_TRUE(engine.keyboard.LockOn(kVkCapital));
  EXPECT_FALSE(engine.keyboard.LockOn(kVkNumLock));
  EXPECT_EQ(engine.PressTimes(kVkCapital).size(), 1u);
  EXPECT_EQ(engine.PressTimes(kVkNumLock).size(), 1u);
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
}

TEST(StartStop, TwoClicksInARowStartAndStop) {
  EngineFixture engine;
  engine.blinker.PushButton2_Click();
  engine.blinker.PushButton2_Click();
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
  EXPECT_FALSE(engine.form.TimerArmed());
}

}  // namespace
}  // namespace tindrel
