#include "cli/blink_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <set>
#include <vector>

#include "cli/blink_pump.h"
#include "fake_keyboard.h"
#include "manual_clock.h"

namespace tindrel {
namespace {

using testing::FakeKeyboard;
using testing::ManualClock;

// Each wait passes on the manual clock; the stop request comes in the wait
// of that number (1 is the first), and keeps coming in every wait after.
class ScriptedStops : public StopRequests {
 public:
  ScriptedStops(ManualClock& clock, int stopInWait) : clock_(clock), stopInWait_(stopInWait) {}

  std::optional<int> WaitForStop(double seconds) override {
    ++waits;
    if (onWait) onWait(waits);
    if (stopInWait_ > 0 && waits >= stopInWait_) return SIGTERM;
    clock_.Advance(seconds);
    return std::nullopt;
  }

  int waits = 0;
  std::function<void(int)> onWait;

 private:
  ManualClock& clock_;
  int stopInWait_;
};

struct BlinkRunFixture {
  explicit BlinkRunFixture(int stopInWait) : stops(clock, stopInWait) {}

  std::optional<int> Blink(const BlinkOptions& options) {
    BlinkPump pump(stops, std::nullopt);
    CooperativeWait wait(clock, pump);
    return BlinkLocks(driver, wait, options);
  }

  FakeKeyboard keyboard;
  LockKeys driver{keyboard};
  ManualClock clock;
  ScriptedStops stops;
};

// Every press of a key is followed by its release before any other event.
bool KeysComeInPairs(const std::vector<FakeKeyboard::KeyEvent>& keys) {
  if (keys.size() % 2 != 0) return false;
  for (size_t i = 0; i < keys.size(); i += 2) {
    if (keys[i].lock != keys[i + 1].lock || !keys[i].press || keys[i + 1].press) return false;
  }
  return true;
}

BlinkOptions AllThreeLocks() {
  BlinkOptions options;
  options.locks = {Lock::Caps, Lock::Num, Lock::Scroll};
  return options;
}

TEST(BlinkRun, AStopInAnyPauseEndsTheRunAndPutsEveryLockBackWholeKeysOnly) {
  // The waits of one round: three pauses, the tick in the last; then into
  // the next.
  for (int stopInWait = 1; stopInWait <= 6; ++stopInWait) {
    SCOPED_TRACE(stopInWait);
    BlinkRunFixture run(stopInWait);
    run.keyboard.SetLockOn(Lock::Caps, true);
    run.keyboard.SetLockOn(Lock::Scroll, true);

    EXPECT_EQ(run.Blink(AllThreeLocks()), SIGTERM);

    EXPECT_EQ(run.stops.waits, stopInWait);  // no wait after the stop: none in the restore
    EXPECT_TRUE(run.keyboard.LockOn(Lock::Caps));
    EXPECT_FALSE(run.keyboard.LockOn(Lock::Num));
    EXPECT_TRUE(run.keyboard.LockOn(Lock::Scroll));
    EXPECT_TRUE(KeysComeInPairs(run.keyboard.SentKeys()));
  }
}

TEST(BlinkRun, ALockSwitchedByHandDuringTheRunGoesBackToo) {
  BlinkRunFixture run(3);
  run.stops.onWait = [&](int wait) {
    if (wait == 1) run.keyboard.SetLockOn(Lock::Num, true);
  };
  BlinkOptions options;
  options.locks = {Lock::Caps};

  run.Blink(options);

  EXPECT_FALSE(run.keyboard.LockOn(Lock::Num));
  EXPECT_FALSE(run.keyboard.LockOn(Lock::Caps));
}

// The keymap lost the keys of some locks during the run (each lit by hand
// meanwhile): they are set without their keys where the keyboard can; where
// it cannot, the other locks still go back before the run says so.
class KeysGone : public FakeKeyboard {
 public:
  KeysGone(std::set<Lock> gone, bool settable) : gone_(std::move(gone)), settable_(settable) {}
  bool HasKey(Lock lock) override { return gone_.count(lock) == 0; }
  bool SetWithoutKey(Lock lock, bool on) override {
    if (settable_) SetLockOn(lock, on);
    return settable_;
  }

 private:
  std::set<Lock> gone_;
  bool settable_;
};

class CapsKeyGone : public KeysGone {
 public:
  explicit CapsKeyGone(bool settable) : KeysGone({Lock::Caps}, settable) {}
};

TEST(BlinkRun, ALockWhoseKeyWentIsSetWithoutItOrToldAfterTheOthersAreBack) {
  for (const bool settable : {true, false}) {
    SCOPED_TRACE(settable ? "settable" : "not settable");
    CapsKeyGone keyboard(settable);
    LockKeys driver(keyboard);
    ManualClock clock;
    ScriptedStops stops(clock, 2);
    stops.onWait = [&](int) { keyboard.SetLockOn(Lock::Caps, true); };
    BlinkPump pump(stops, std::nullopt);
    CooperativeWait wait(clock, pump);
    BlinkOptions options;
    options.locks = {Lock::Num};

    if (settable) {
      EXPECT_EQ(BlinkLocks(driver, wait, options), SIGTERM);
    } else {
      EXPECT_THROW(
          try { BlinkLocks(driver, wait, options); } catch (const LockNotRestored& failure) {
            EXPECT_STREQ(failure.what(), CannotPutBackText(Lock::Caps).c_str());
            throw;
          },
          LockNotRestored);
    }
    EXPECT_EQ(keyboard.LockOn(Lock::Caps), !settable);
    EXPECT_FALSE(keyboard.LockOn(Lock::Num));
  }
}

TEST(BlinkRun, OfTwoLocksThatCannotBePutBackTheMessageNamesTheFirst) {
  KeysGone keyboard({Lock::Caps, Lock::Scroll}, false);
  LockKeys driver(keyboard);
  ManualClock clock;
  ScriptedStops stops(clock, 2);
  stops.onWait = [&](int) {
    keyboard.SetLockOn(Lock::Caps, true);
    keyboard.SetLockOn(Lock::Scroll, true);
  };
  BlinkPump pump(stops, std::nullopt);
  CooperativeWait wait(clock, pump);
  BlinkOptions options;
  options.locks = {Lock::Num};

  try {
    BlinkLocks(driver, wait, options);
    ADD_FAILURE() << "nothing told";
  } catch (const LockNotRestored& failure) {
    EXPECT_STREQ(
        failure.what(),
        "Caps Lock has no key in this keyboard map any more, so it cannot be put back as it was.");
  }
  EXPECT_FALSE(keyboard.LockOn(Lock::Num));
}

TEST(BlinkRun, KeepLeavesTheLocksAsTheBlinkingLeftThem) {
  BlinkRunFixture run(1);  // in the pause after the first toggle
  BlinkOptions options = AllThreeLocks();
  options.keep = true;

  run.Blink(options);

  EXPECT_TRUE(run.keyboard.LockOn(Lock::Caps));
  EXPECT_FALSE(run.keyboard.LockOn(Lock::Num));
  EXPECT_EQ(run.keyboard.SentKeys().size(), 2u);
}

TEST(BlinkRun, TimesNTogglesEachChosenLockTwiceNTimesInTurnWithThePausesAndTicks) {
  BlinkRunFixture run(0);
  BlinkOptions options;
  options.locks = {Lock::Caps, Lock::Scroll};
  options.times = 2;
  options.pauseSeconds = 0.5;

  EXPECT_EQ(run.Blink(options), std::nullopt);

  std::vector<Lock> pressed;
  for (const FakeKeyboard::KeyEvent& key : run.keyboard.SentKeys()) {
    if (key.press) pressed.push_back(key.lock);
  }
  const std::vector<Lock> expected{Lock::Caps, Lock::Scroll, Lock::Caps, Lock::Scroll,
                                   Lock::Caps, Lock::Scroll, Lock::Caps, Lock::Scroll};
  EXPECT_EQ(pressed, expected);
  EXPECT_FALSE(run.keyboard.LockOn(Lock::Caps));
  // Four rounds of two pauses and one tick.
  EXPECT_NEAR(run.clock.Elapsed(), 4 * (2 * 0.5 + kTickSeconds), 0.02);
}

}  // namespace
}  // namespace tindrel
