/*
 * These tests drive the blinker through the engine fixture: a Start click arms it, RunUntil
 * delivers ticks 10 ms apart, and the fake keyboard records when each lock key is pressed. Gaps
 * between those presses check the interval, pause and tick timing of a cycle. Stop and Start
 * clicks are scripted as events that run inside a pause. They check that stopping puts the locks
 * back and that a second Start lets the cycle go on. Edits that break a field after Start must
 * give a single error box that names the failing cycle step and then stop as Stop would.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "common/error_trap.h"
#include "engine_fixture.h"
#include "report_lines.h"

namespace tindrel {
namespace {

using testing::EngineFixture;
using testing::FakeKeyboard;

// The pumps sleep whole milliseconds, and the float clock can leave a pause
// one of them short: a pause may run that much long.
constexpr double kSlack = 0.0015;

// Each gap is one time minus the time before it, so n times give n-1 gaps, and none for zero or
// one time.
std::vector<double> Gaps(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

// Each press is followed by the 0.3 pause and then the next 10 ms tick, so presses land at 0,
// 0.31, 0.62 and so on up to 3.10, which makes 11 presses before 3.2.
TEST(BlinkCycle, StartUpSettingsToggleCapsLockEveryPausePlusOneTick) {
  EngineFixture engine;
  engine.blinker.PushButton2_Click();
  engine.RunUntil(3.2);
  const auto presses = engine.PressTimes(Lock::Caps);
  ASSERT_EQ(presses.size(), 11u);
  for (double gap : Gaps(presses)) EXPECT_NEAR(gap, 0.31, kSlack);
  EXPECT_TRUE(engine.PressTimes(Lock::Num).empty());
  EXPECT_TRUE(engine.boxes.shown.empty());
}

TEST(BlinkCycle, ThreeRowsToggleInTurnAPauseApart) {
  EngineFixture engine;
  engine.form.values["Check2"] = engine.form.values["Check3"] = 1;
  engine.blinker.PushButton2_Click();
  // Presses come at 0, 0.3 and 0.6, then at 0.91, 1.21 and 1.51. The next would come at 1.82, past
  // 1.8, so each lock is pressed twice.
  engine.RunUntil(1.8);
  const auto caps = engine.PressTimes(Lock::Caps);
  const auto num = engine.PressTimes(Lock::Num);
  const auto scroll = engine.PressTimes(Lock::Scroll);
  ASSERT_EQ(caps.size(), 2u);
  ASSERT_EQ(num.size(), 2u);
  ASSERT_EQ(scroll.size(), 2u);
  EXPECT_NEAR(num[0] - caps[0], 0.3, kSlack);
  EXPECT_NEAR(scroll[0] - num[0], 0.3, kSlack);
  EXPECT_NEAR(caps[1] - caps[0], 0.91, 3 * kSlack);
}

// An interval of 1 s at 10 ms a tick loads a countdown of 100. The tick at 0 is the first, so the
// hundredth falls at 0.99. A pause of 0 adds nothing, so the presses come 1.0 apart.
TEST(BlinkCycle, ALongIntervalTogglesOnEveryHundredthTick) {
  EngineFixture engine;
  engine.form.texts["Text1"] = "1";
  engine.form.texts["Text21"] = "0";
  engine.blinker.PushButton2_Click();
  engine.RunUntil(2.5);
  const auto presses = engine.PressTimes(Lock::Caps);
  ASSERT_EQ(presses.size(), 2u);  // Start loads 100: the 100th tick toggles
  EXPECT_NEAR(presses[0], 0.99, 1e-6);
  EXPECT_NEAR(presses[1] - presses[0], 1.0, 1e-6);
}

// Neither 0 nor 2 counts as ticked, so the only selected row is not selected and no key is sent.
TEST(BlinkCycle, OnlyATickedBoxSelectsItsRow) {
  for (int16_t value : {0, 2}) {
    EngineFixture engine;
    engine.form.values["Check1"] = value;
    engine.blinker.PushButton2_Click();
    engine.RunUntil(1.0);
    EXPECT_TRUE(engine.keyboard.SentKeys().empty()) << value;
  }
}

// An interval of 0.5 gives a countdown of 50 ticks, so no toggle comes during the run to 0.2 or
// the 5 ticks after it.
TEST(BlinkCycle, UntickingFreezesTheCountdownAndTickingResumesIt) {
  EngineFixture engine;
  engine.form.texts["Text1"] = "0.5";
  engine.form.texts["Text21"] = "0";
  engine.blinker.PushButton2_Click();
  engine.RunUntil(0.2);
  const int32_t frozen = engine.blinker.Memory()[Lock::Caps].ticksLeft;
  engine.form.values["Check1"] = 0;
  engine.RunUntil(1.0);
  EXPECT_EQ(engine.blinker.Memory()[Lock::Caps].ticksLeft, frozen);
  engine.form.values["Check1"] = 1;
  // Ticks come at 1.00, 1.01, 1.02, 1.03 and 1.04, so the countdown drops by exactly 5.
  engine.RunUntil(1.05);
  EXPECT_EQ(engine.blinker.Memory()[Lock::Caps].ticksLeft, frozen - 5);
}

// Each Stop test runs with the fake keyboard in both of its modes, Immediate and OnPump.
class StopDuringAPause : public ::testing::TestWithParam<FakeKeyboard::Mode> {};

// Num Lock starts on. The Stop comes while Caps Lock has just been toggled, and the return option
// is ticked, so Stop must press Caps Lock back and leave Num Lock alone. The last pump runs
// anything still due before the locks are read.
TEST_P(StopDuringAPause, LeavesEveryLockAsItWasAtStart) {
  EngineFixture engine(GetParam());
  engine.form.values["Check2"] = engine.form.values["Check3"] = 1;
  engine.keyboard.SetLockOn(Lock::Num, true);
  engine.blinker.PushButton2_Click();
  engine.ClickAt(0.15);  // inside Caps Lock's pause of the first cycle
  engine.RunUntil(2.0);
  engine.pump.PumpEvents(0);
  EXPECT_FALSE(engine.keyboard.LockOn(Lock::Caps));
  EXPECT_TRUE(engine.keyboard.LockOn(Lock::Num));
  EXPECT_FALSE(engine.keyboard.LockOn(Lock::Scroll));
  EXPECT_TRUE(engine.PressTimes(Lock::Num).empty());  // the finishing cycle toggles nothing
  EXPECT_TRUE(engine.PressTimes(Lock::Scroll).empty());
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
}

// With the return option off, Stop does not press Caps Lock back. The Start that follows at once
// finds the cycle still under way, so it reaches Num Lock at 0.3 and the timer stays armed.
TEST_P(StopDuringAPause, AStartInTheSamePauseLetsTheCycleGoOn) {
  EngineFixture engine(GetParam());
  engine.form.values["Check2"] = 1;
  engine.form.values["Check4"] = 0;
  engine.blinker.PushButton2_Click();
  engine.ClickAt(0.1);  // Stop, which ends Caps Lock's pause
  engine.ClickAt(0.1);  // and Start again before the cycle looks
  engine.RunUntil(0.35);
  EXPECT_EQ(engine.PressTimes(Lock::Num).size(), 1u);  // the cycle went on with Num Lock
  EXPECT_TRUE(engine.form.TimerArmed());
}

// Stop ends the hour's pause at 1.0, and Start at 2.0 toggles within one tick. With the option
// off, Stop presses nothing, which leaves two presses instead of three.
TEST_P(StopDuringAPause, EndsTheLongestPauseSoTheNextStartBlinksAtOnce) {
  for (int16_t option : {0, 1}) {
    EngineFixture engine(GetParam());
    engine.form.values["Check4"] = option;
    engine.form.texts["Text21"] = "3600";
    engine.blinker.PushButton2_Click();
    engine.ClickAt(1.0);  // Stop, early in an hour's pause
    engine.ClickAt(2.0);  // Start
    engine.RunUntil(2.05);
    const auto presses = engine.PressTimes(Lock::Caps);
    ASSERT_EQ(presses.size(), option == 1 ? 3u : 2u) << option;  // toggle, restore, toggle
    EXPECT_NEAR(presses.back(), 2.0, 0.011) << option;
    EXPECT_EQ(engine.form.Caption("PushButton2"), kStopCaption) << option;
    EXPECT_TRUE(engine.form.TimerArmed()) << option;
  }
}

INSTANTIATE_TEST_SUITE_P(KeyboardModes, StopDuringAPause,
                         ::testing::Values(FakeKeyboard::Mode::Immediate,
                                           FakeKeyboard::Mode::OnPump));

// Each case gives the field to break, the text to put in it, the cycle step the report must name
// and the expected description. PrintTo labels each case as field="text" in test output.
struct FailureCase {
  const char* field;
  const char* text;
  CycleStep step;
  const char* description;
  friend void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.field << "=\"" << c.text << '"';
  }
};

class FailureInTheCycle : public ::testing::TestWithParam<FailureCase> {};

// Caps Lock starts on, so after one toggle and the failure it must be on again. That shows the
// failure went through the same restore that Stop does.
TEST_P(FailureInTheCycle, IsReportedOnceAndStopsBlinkingAsStopWould) {
  const auto& c = GetParam();
  EngineFixture engine;
  engine.keyboard.SetLockOn(Lock::Caps, true);
  engine.blinker.PushButton2_Click();
  engine.form.texts[c.field] = c.text;  // changed after Start, as an edit while blinking
  engine.RunUntil(2.0);
  engine.pump.PumpEvents(0);
  ASSERT_EQ(engine.boxes.shown.size(), 1u);
  EXPECT_EQ(
      engine.boxes.shown[0].text,
      ErrorReportText(c.description, "Timer1_Timer", testing::CycleReportLine(Lock::Caps, c.step)));
  EXPECT_EQ(engine.boxes.shown[0].caption, "Application Error");
  EXPECT_EQ(engine.boxes.shown[0].style, 0x30u);
  EXPECT_FALSE(engine.form.TimerArmed());
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
  EXPECT_TRUE(engine.keyboard.LockOn(Lock::Caps));      // restored
  EXPECT_EQ(engine.PressTimes(Lock::Caps).size(), 2u);  // one toggle, one restore
}

// Broken pauses fail at the pause step and broken intervals fail at the reload step. Empty or
// non-numeric text gives a type mismatch, and numbers too large give an overflow.
INSTANTIATE_TEST_SUITE_P(
    Fields, FailureInTheCycle,
    ::testing::Values(FailureCase{"Text21", "", CycleStep::kPause, "Type mismatch"},
                      FailureCase{"Text21", "abc", CycleStep::kPause, "Type mismatch"},
                      FailureCase{"Text21", "1e400", CycleStep::kPause, "Overflow"},
                      FailureCase{"Text1", "x", CycleStep::kReload, "Type mismatch"},
                      FailureCase{"Text1", "", CycleStep::kReload, "Type mismatch"},
                      FailureCase{"Text1", "30000000", CycleStep::kReload, "Overflow"}));

// Check1 is cleared first so that the row under test is the only row ticked. The tick is called
// directly, so the clock measures only what that one call spent.
TEST(FailureInTheCycle, StopsBlinkingWithNoPauseAfterItInEachRow) {
  const std::tuple<Lock, const char*, const char*> rows[] = {{Lock::Caps, "Check1", "Text1"},
                                                             {Lock::Num, "Check2", "Text2"},
                                                             {Lock::Scroll, "Check3", "Text3"}};
  for (const auto& [lock, checkBox, interval] : rows) {
    EngineFixture engine;
    engine.form.values["Check1"] = 0;
    engine.form.values[checkBox] = 1;
    engine.blinker.PushButton2_Click();
    engine.form.texts[interval] = "x";
    engine.blinker.Timer1_Timer();  // toggles, fails to reload, and Stop puts the lock back
    ASSERT_EQ(engine.boxes.shown.size(), 1u) << checkBox;
    EXPECT_EQ(engine.boxes.shown[0].text,
              ErrorReportText("Type mismatch", "Timer1_Timer",
                              testing::CycleReportLine(lock, CycleStep::kReload)));
    EXPECT_EQ(engine.PressTimes(lock).size(), 2u) << checkBox;
    EXPECT_FALSE(engine.form.TimerArmed()) << checkBox;
    // The three gaps of the restore, and no pause of 0.3 after them.
    EXPECT_NEAR(engine.clock.Elapsed(), 0.3, 0.0045) << checkBox;
  }
}

// Only Caps Lock and Scroll Lock are ticked. The empty Text23 fails at Scroll Lock's pause, and
// the report must name Scroll Lock's line rather than Caps Lock's.
TEST(FailureInTheCycle, OfALaterRowNamesThatRowsLine) {
  EngineFixture engine;
  engine.form.values["Check3"] = 1;
  engine.form.texts["Text23"] = "";
  engine.blinker.PushButton2_Click();
  engine.RunUntil(2.0);
  ASSERT_EQ(engine.boxes.shown.size(), 1u);
  EXPECT_EQ(engine.boxes.shown[0].text,
            ErrorReportText("Type mismatch", "Timer1_Timer",
                            testing::CycleReportLine(Lock::Scroll, CycleStep::kPause)));
}

}  // namespace
}  // namespace tindrel
