#include "blink/cooperative_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "common/float_clock.h"
#include "manual_clock.h"
#include "scripted_pump.h"

namespace tindrel {
namespace {

using testing::ManualClock;
using testing::ScriptedPump;

// A pump that records the clock at each call and moves it by a fixed step,
// as a poll that finds an event each time would.
class SteppingPump : public EventPump {
 public:
  SteppingPump(ManualClock& clock, double step) : clock_(clock), step_(step) {}
  void PumpEvents(double) override {
    ++calls;
    clock_.Advance(step_);
  }
  int calls = 0;

 private:
  ManualClock& clock_;
  double step_;
};

TEST(WaitSeconds, APauseOfZeroOrLessReturnsWithoutRunningEvents) {
  for (double pause : {0.0, -1.0}) {
    ManualClock clock;
    ScriptedPump pump(clock);
    CooperativeWait(clock, pump).WaitSeconds(pause);
    EXPECT_EQ(pump.calls, 0) << pause;
  }
}

TEST(WaitSeconds, EndsAtTheFirstTestThatFindsThePauseElapsed) {
  ManualClock clock(100.0);
  SteppingPump pump(clock, 0.25);
  CooperativeWait(clock, pump).WaitSeconds(5);
  EXPECT_EQ(pump.calls, 20);  // 100.0 + 20 x 0.25 = 105.0
  EXPECT_DOUBLE_EQ(clock.Elapsed(), 5.0);
}

TEST(WaitSeconds, SleepsThroughThePauseInsteadOfPolling) {
  ManualClock clock(100.0);
  ScriptedPump pump(clock);
  CooperativeWait(clock, pump).WaitSeconds(5);
  EXPECT_EQ(pump.calls, 1);
  EXPECT_DOUBLE_EQ(clock.Elapsed(), 5.0);
}

TEST(WaitSeconds, NeverSleepsLessThanHalfAStepOfTheFloatClock) {
  // After 18:12 the reading moves in steps of 1/128 s. A pause that is not a
  // whole number of steps must not spin while the reading catches up, nor
  // overshoot by a whole step.
  constexpr double kStep = 1.0 / 128;
  for (double pause : {0.3, 0.001, 0.01}) {
    ManualClock clock(70000.0);
    ScriptedPump pump(clock);
    CooperativeWait(clock, pump).WaitSeconds(pause);
    EXPECT_LE(pump.calls, 3) << pause;
    for (double sleep : pump.sleeps) EXPECT_GE(sleep, kStep / 2 - 1e-3) << pause;
    EXPECT_GE(clock.Elapsed(), pause - kStep) << pause;
    EXPECT_LE(clock.Elapsed(), pause + kStep / 2 + 0.002) << pause;
  }
}

// A manual clock that tells, as the real ones do, when a reading comes.
class TellingClock : public ManualClock {
 public:
  using ManualClock::ManualClock;
  std::optional<double> SecondsUntilReading(float reading) override {
    return FirstMomentReading(reading, 1e9) - TimeOfDay();
  }
};

// With such a clock the wait sleeps once, and wakes within the millisecond
// (the pumps sleep whole ones) in which the reading reaches the pause's end.
TEST(WaitSeconds, SleepsOnceUntilTheReadingAClockTellsOf) {
  for (double timeOfDay : {36000.1234, 70000.0, 70000.0051}) {
    for (double pause : {0.3, 0.001, 0.01, 1.7}) {
      SCOPED_TRACE(::testing::Message() << "at " << timeOfDay << ", pause " << pause);
      TellingClock clock(timeOfDay);
      const float start = clock.SecondsSinceMidnight();
      ScriptedPump pump(clock);
      CooperativeWait(clock, pump).WaitSeconds(pause);
      EXPECT_EQ(pump.calls, 1);
      EXPECT_GE(clock.SecondsSinceMidnight() - double(start), pause);
      const float aMillisecondEarlier = static_cast<float>(clock.TimeOfDay() - 0.001);
      EXPECT_LT(aMillisecondEarlier - double(start), pause);
    }
  }
}

TEST(WaitSeconds, CarriesAPauseAcrossMidnight) {
  ManualClock clock(86400.0 - 0.25);
  SteppingPump pump(clock, 0.0625);
  CooperativeWait(clock, pump).WaitSeconds(0.5);
  EXPECT_DOUBLE_EQ(clock.Elapsed(), 0.5);  // the reading is 0.25, not midnight
}

TEST(WaitSeconds, APauseOfADayOrMoreEndsAtTheFirstMidnight) {
  ManualClock clock(86400.0 - 10);
  ScriptedPump pump(clock);
  CooperativeWait(clock, pump).WaitSeconds(200000);
  EXPECT_GE(clock.Elapsed(), 10.0);
  EXPECT_LE(clock.Elapsed(), 10.01);
}

TEST(WaitSeconds, APauseOfADayOrMoreEndsAtTheNextMidnightFromAnyStart) {
  for (double start : {0.0, 0.5, 43200.0, 86400.0 - 10}) {
    for (double pause : {86400.0, 200000.0}) {
      ManualClock clock(start);
      ScriptedPump pump(clock);
      // A wait that missed its midnight would go on for ever.
      pump.At(2 * kSecondsPerDay, [] { throw std::runtime_error("still waiting after two days"); });
      EXPECT_NO_THROW(CooperativeWait(clock, pump).WaitSeconds(pause)) << start << ' ' << pause;
      EXPECT_NEAR(clock.Elapsed(), kSecondsPerDay - start, 0.01) << start << ' ' << pause;
    }
  }
}

TEST(WaitSeconds, EndingThePausesUnderWaySparesThoseBegunAfterwards) {
  for (double pause : {5.0, 200000.0}) {
    ManualClock clock(100.0);
    ScriptedPump pump(clock);
    CooperativeWait wait(clock, pump);
    double laterEnded = -1;
    pump.At(1.0, [&] {
      wait.EndPausesUnderWay();
      wait.WaitSeconds(0.5);
      laterEnded = clock.Elapsed();
    });
    wait.WaitSeconds(pause);
    EXPECT_DOUBLE_EQ(laterEnded, 1.5) << pause;
    EXPECT_DOUBLE_EQ(clock.Elapsed(), 1.5) << pause;  // not at the end of its own pause
  }
}

TEST(WaitSeconds, AClickInsideThePauseRunsThereAndDoesNotShortenIt) {
  ManualClock clock(100.0);
  ScriptedPump pump(clock);
  double clickedAt = -1;
  pump.At(1.0, [&] { clickedAt = clock.Elapsed(); });
  CooperativeWait(clock, pump).WaitSeconds(5);
  EXPECT_DOUBLE_EQ(clickedAt, 1.0);
  EXPECT_DOUBLE_EQ(clock.Elapsed(), 5.0);
}

TEST(WaitSeconds, NestedWaitsMeasureTheirOwnPauses) {
  ManualClock clock(100.0);
  ScriptedPump pump(clock);
  CooperativeWait wait(clock, pump);
  double innerEnded = -1;
  pump.At(1.0, [&] {
    wait.WaitSeconds(2);
    innerEnded = clock.Elapsed();
  });
  wait.WaitSeconds(2);  // the inner wait runs past the outer pause's end
  EXPECT_DOUBLE_EQ(innerEnded, 3.0);
  EXPECT_DOUBLE_EQ(clock.Elapsed(), 3.0);
}

TEST(WaitSeconds, TheClockSetBackBelowTheStartEndsThePause) {
  ManualClock clock(50000.0);
  ScriptedPump pump(clock);
  pump.At(0.1, [&] { clock.SetTimeOfDay(40000.0); });
  CooperativeWait(clock, pump).WaitSeconds(1);
  EXPECT_DOUBLE_EQ(clock.Elapsed(), 0.1);
}

// A pump whose sleeps no event cuts short; the system clock is set forward
// during the first, and nothing tells the wait so.
class SilentlySetForwardPump : public EventPump {
 public:
  SilentlySetForwardPump(ManualClock& clock, double forward) : clock_(clock), forward_(forward) {}
  void PumpEvents(double maxWaitSeconds) override {
    clock_.Advance(maxWaitSeconds);
    const double forward = std::exchange(forward_, 0.0);
    clock_.SetTimeOfDay(clock_.TimeOfDay() + forward);
  }

 private:
  ManualClock& clock_;
  double forward_;
};

TEST(WaitSeconds, APauseOfHoursNoticesTheClockSetForwardWithinTheHour) {
  ManualClock clock(36000.0);  // 10:00, and a pause until 15:00
  SilentlySetForwardPump pump(clock, 5 * 3600.0);
  CooperativeWait(clock, pump).WaitSeconds(5 * 3600.0);
  EXPECT_LE(clock.Elapsed(), 3600.0);
}

}  // namespace
}  // namespace tindrel
