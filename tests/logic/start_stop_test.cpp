#include <gtest/gtest.h>

#include <vector>

#include "common/error_trap.h"
#include "engine_fixture.h"
#include "report_lines.h"

namespace tindrel {
namespace {

using testing::EngineFixture;

TEST(Start, RecordsTheLocksLoadsTheCountdownsAndArmsTheTimer) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(Lock::Caps, true);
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
  EXPECT_EQ(engine.boxes.shown[0].text,
            ErrorReportText("Type mismatch", "PushButton2_Click",
                            testing::ReportLineOf("PushButton2_Click", "Num Lock countdown")));
  EXPECT_EQ(engine.blinker.Memory()[Lock::Num].ticksLeft, 7);
  EXPECT_TRUE(engine.form.TimerArmed());
}

TEST(Stop, RestoresOnlyTheLocksThatDifferAPauseApart) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(Lock::Caps, true);
  engine.blinker.PushButton2_Click();
  engine.keyboard.SetLockOn(Lock::Caps, false);
  engine.keyboard.SetLockOn(Lock::Scroll, true);  // switched by hand while blinking
  engine.form.SetTimerInterval(0);                // keep the cycle out of this test
  engine.form.SetTimerInterval(10);
  engine.blinker.PushButton2_Click();
  EXPECT_TRUE(engine.keyboard.LockOn(Lock::Caps));
  EXPECT_FALSE(engine.keyboard.LockOn(Lock::Scroll));
  EXPECT_TRUE(engine.PressTimes(Lock::Num).empty());
  ASSERT_EQ(engine.PressTimes(Lock::Caps).size(), 1u);
  // Each gap may run a millisecond long: the pumps sleep whole milliseconds.
  EXPECT_NEAR(engine.PressTimes(Lock::Caps)[0], 0.1, 0.0015);
  EXPECT_NEAR(engine.PressTimes(Lock::Scroll)[0], 0.3, 0.0045);
  EXPECT_NEAR(engine.clock.Elapsed(), 0.3, 0.0045);
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
  EXPECT_FALSE(engine.form.TimerArmed());
}

TEST(Stop, WithTheOptionClearSendsNothingAndReturnsAtOnce) {
  EngineFixture engine;
  engine.form.values["Check4"] = 0;
  engine.blinker.PushButton2_Click();
  engine.keyboard.SetLockOn(Lock::Caps, true);
  engine.blinker.PushButton2_Click();
  EXPECT_TRUE(engine.keyboard.SentKeys().empty());
  EXPECT_EQ(engine.clock.Elapsed(), 0);
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
}

TEST(Stop, RestoresTheStatesOfThisStartEvenWhenTheOptionWasClearAtStart) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(Lock::Num, true);
  engine.form.values["Check4"] = 0;
  engine.blinker.PushButton2_Click();
  engine.form.values["Check4"] = 1;
  engine.keyboard.SetLockOn(Lock::Num, false);
  engine.blinker.PushButton2_Click();
  EXPECT_TRUE(engine.keyboard.LockOn(Lock::Num));  // as at Start, not switched off
}

TEST(Start, RecordsEachLockWithTheReturnOptionTickedOrClear) {
  for (const Lock lock : {Lock::Caps, Lock::Num, Lock::Scroll}) {
    for (int16_t option : {0, 1}) {
      EngineFixture engine;
      engine.form.values["Check4"] = option;
      engine.keyboard.SetLockOn(lock, true);
      engine.blinker.PushButton2_Click();
      for (const Lock other : {Lock::Caps, Lock::Num, Lock::Scroll})
        EXPECT_EQ(engine.blinker.Memory()[other].onAtStart, other == lock)
            << "on: " << KeyboardLockOf(lock).name << ", recorded: " << KeyboardLockOf(other).name
            << ", option " << option;
    }
  }
}

TEST(Stop, AClickDuringTheRestoreIsAStopAfterAStopAndDoesNothing) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(Lock::Caps, true);
  engine.blinker.PushButton2_Click();
  engine.keyboard.SetLockOn(Lock::Caps, false);
  engine.keyboard.SetLockOn(Lock::Num, true);
  engine.ClickAt(0.05);  // on "Stop Blinking", as a double click's second click
  engine.blinker.PushButton2_Click();
  engine.RunUntil(1.5);
  EXPECT_TRUE(engine.keyboard.LockOn(Lock::Caps));
  EXPECT_FALSE(engine.keyboard.LockOn(Lock::Num));
  EXPECT_EQ(engine.PressTimes(Lock::Caps).size(), 1u);
  EXPECT_EQ(engine.PressTimes(Lock::Num).size(), 1u);
  EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
  EXPECT_FALSE(engine.form.TimerArmed());
}

// Clicks at set moments while all three locks blink, many of them inside
// a Stop's restore, with the return option ticked. A Stop puts the locks
// back in the 0.3 s after it; a click in that time is a click on "Stop
// Blinking", and does nothing.
struct ClickScript {
  const char* name;
  std::vector<double> clicks;  // elapsed seconds; the first Start is at 0
  bool blinkingAtTheEnd;
};

TEST(StartStop, ClicksDuringARestoreStopNoMoreAndLeaveNoLockChanged) {
  const ClickScript scripts[] = {
      {"one click in the restore", {0.1, 0.15}, false},
      {"two clicks in the restore", {0.1, 0.15, 0.25}, false},
      {"a Start after the restore", {0.1, 0.15, 0.25, 0.45}, true},
      {"a click as the restore ends", {0.1, 0.399}, false},
      {"a click as the last lock is put back", {0.1, 0.3}, false},
      // Stop 0.1 (back at 0.4), Start 0.5, Stop 0.52 (back at 0.82),
      // Start 0.9, Stop 1.0 (back at 1.3), Start 1.6.
      {"a burst", {0.1, 0.13, 0.2, 0.22, 0.31, 0.5, 0.52, 0.9, 1.0, 1.05, 1.1, 1.6}, true},
      // Stop 1.0 (back at 1.3), Start 1.33, Stop 1.4 (back at 1.7), Start
      // 2.0, Stop 2.05 (back at 2.35).
      {"a burst in a later cycle", {1.0, 1.02, 1.2, 1.21, 1.33, 1.4, 2.0, 2.05, 2.3}, false},
  };
  for (const auto& script : scripts) {
    EngineFixture engine;
    engine.form.values["Check2"] = engine.form.values["Check3"] = 1;
    engine.keyboard.SetLockOn(Lock::Caps, true);
    engine.keyboard.SetLockOn(Lock::Scroll, true);
    engine.blinker.PushButton2_Click();
    for (double at : script.clicks) engine.ClickAt(at);
    engine.RunUntil(script.clicks.back() + 1.5);
    engine.pump.PumpEvents(0);
    EXPECT_EQ(engine.form.Caption("PushButton2"),
              script.blinkingAtTheEnd ? kStopCaption : kStartCaption)
        << script.name;
    EXPECT_EQ(engine.form.TimerArmed(), script.blinkingAtTheEnd) << script.name;
    if (script.blinkingAtTheEnd) engine.blinker.PushButton2_Click();  // the last Stop
    EXPECT_TRUE(engine.keyboard.LockOn(Lock::Caps)) << script.name;
    EXPECT_FALSE(engine.keyboard.LockOn(Lock::Num)) << script.name;
    EXPECT_TRUE(engine.keyboard.LockOn(Lock::Scroll)) << script.name;
    EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption) << script.name;
    EXPECT_FALSE(engine.form.TimerArmed()) << script.name;
  }
}

// Closing the window while the locks blink, Caps Lock on at Start and off
// (Num Lock on) when the window closes.
struct CloseCase {
  const char* name;
  int16_t returnOption;
  double closeAt;  // elapsed seconds; a Stop at 0.1 puts the locks back until 0.4
  bool stopFirst;
  bool locksBack;
};

TEST(Close, PutsTheLocksBackAsStopDoesWhenTheReturnOptionIsTicked) {
  const CloseCase cases[] = {
      {"blinking, option ticked", 1, 0.05, false, true},
      {"blinking, option clear", 0, 0.05, false, false},
      {"inside a Stop's restore", 1, 0.15, true, true},
  };
  for (const auto& c : cases) {
    EngineFixture engine;
    engine.form.values["Check4"] = c.returnOption;
    engine.keyboard.SetLockOn(Lock::Caps, true);
    engine.blinker.PushButton2_Click();
    engine.keyboard.SetLockOn(Lock::Caps, false);
    engine.keyboard.SetLockOn(Lock::Num, true);
    bool closed = false;
    double closedAfter = -1;
    engine.pump.At(c.closeAt, [&] {
      engine.blinker.StopBeforeClose();
      closed = true;
      closedAfter = engine.clock.Elapsed() - c.closeAt;
    });
    if (c.stopFirst) engine.ClickAt(0.1);
    while (!closed) engine.pump.PumpEvents(0.001);
    EXPECT_EQ(engine.keyboard.LockOn(Lock::Caps), c.locksBack) << c.name;
    EXPECT_EQ(engine.keyboard.LockOn(Lock::Num), !c.locksBack) << c.name;
    EXPECT_FALSE(engine.form.TimerArmed()) << c.name;
    // Shorter gaps than Stop's three of 0.1 s, or none without a restore.
    EXPECT_LE(closedAfter, c.locksBack ? 0.07 : 0) << c.name;
  }
}

TEST(Close, WhenIdleSendsNothing) {
  EngineFixture engine;
  engine.keyboard.SetLockOn(Lock::Caps, true);
  engine.blinker.PushButton2_Click();
  engine.blinker.PushButton2_Click();
  engine.keyboard.SetLockOn(Lock::Caps, false);  // by hand, after Stop
  const size_t sent = engine.keyboard.SentKeys().size();
  engine.blinker.StopBeforeClose();
  EXPECT_EQ(engine.keyboard.SentKeys().size(), sent);
  EXPECT_FALSE(engine.keyboard.LockOn(Lock::Caps));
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
