// The keyboard reads the lock states it keeps from the server's reports:
// whatever changes them elsewhere must show at the next reading.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blink/lock_keys.h"
#include "server_probe.h"
#include "shared_display.h"
#include "x11/x11_keyboard.h"

namespace tindrel {
namespace {

struct LockCase {
  Lock lock;
  const char* keysym;
  const char* indicator;
};
const LockCase kCaps{Lock::Caps, "Caps_Lock", "Caps Lock"};
const LockCase kNum{Lock::Num, "Num_Lock", "Num Lock"};
const LockCase kScroll{Lock::Scroll, "Scroll_Lock", "Scroll Lock"};

enum class Connection { Own, Shared };

// A keyboard on a connection of its own, or on one it borrows, whose owner
// passes it the events that came.
class KeptStateTest : public ::testing::TestWithParam<Connection> {
 protected:
  void SetUp() override {
    if (GetParam() == Connection::Shared) {
      shared_ = std::make_unique<testing::SharedDisplay>();
      keyboard_ = std::make_unique<X11Keyboard>(shared_->Display());
    } else {
      keyboard_ = std::make_unique<X11Keyboard>();
    }
    driver_ = std::make_unique<LockKeys>(*keyboard_);
  }

  // What the keyboard reads once what the server sent has come: a keyboard
  // of its own takes it at the reading; a borrowed one has it from its owner.
  bool ReadAfterChange(const LockCase& lock) {
    if (shared_) shared_->PassEventsTo(*keyboard_);
    return driver_->IsLockOn(lock.lock);
  }

  // Another program toggles the lock: by its key, or (Scroll Lock, whose
  // key locks nothing) by its light.
  void ToggleElsewhere(const LockCase& lock) {
    if (lock.lock == Lock::Scroll) {
      probe_.SetIndicator(lock.indicator, !probe_.IsIndicatorOn(lock.indicator));
      return;
    }
    probe_.SendKeyEvent(lock.keysym, true);
    probe_.SendKeyEvent(lock.keysym, false);
  }

  testing::ServerProbe probe_;
  std::unique_ptr<testing::SharedDisplay> shared_;
  std::unique_ptr<X11Keyboard> keyboard_;
  std::unique_ptr<LockKeys> driver_;
};

// Toggles from elsewhere before, between and after the keyboard's own, and
// each reads right at once; the locks end as they began.
TEST_P(KeptStateTest, ALockChangedElsewhereReadsRightAtTheNextReading) {
  for (const LockCase& lock : {kCaps, kNum, kScroll}) {
    SCOPED_TRACE(lock.indicator);
    const bool original = probe_.IsIndicatorOn(lock.indicator);
    ASSERT_EQ(ReadAfterChange(lock), original);
    ToggleElsewhere(lock);
    EXPECT_EQ(ReadAfterChange(lock), !original);
    driver_->ToggleLock(lock.lock);
    EXPECT_EQ(driver_->IsLockOn(lock.lock), original);
    ToggleElsewhere(lock);
    EXPECT_EQ(ReadAfterChange(lock), !original);
    driver_->ToggleLock(lock.lock);
    EXPECT_EQ(probe_.IsIndicatorOn(lock.indicator), original);
    EXPECT_EQ(ReadAfterChange(lock), original);
    EXPECT_EQ(keyboard_->ReadAll()[static_cast<size_t>(lock.lock)], original);
  }
}

INSTANTIATE_TEST_SUITE_P(BothConnections, KeptStateTest,
                         ::testing::Values(Connection::Own, Connection::Shared),
                         [](const auto& info) {
                           return info.param == Connection::Own ? "Own" : "Shared";
                         });

// A toggle's sync tells the state after it; the reports of its press and
// release, and of a change elsewhere before it, reach a borrowed connection's
// keyboard only later, one by one, and none of them may turn the reading
// back. (Caps Lock stays locked until its key's release turns it off.)
TEST(KeptStateOnASharedConnectionTest, ReportsOlderThanATogglesSyncDoNotTurnTheReadingBack) {
  testing::SharedDisplay shared;
  X11Keyboard keyboard(shared.Display());
  LockKeys driver(keyboard);
  testing::ServerProbe elsewhere;
  for (const LockCase& lock : {kCaps, kNum}) {
    SCOPED_TRACE(lock.indicator);
    const bool original = elsewhere.IsIndicatorOn(lock.indicator);
    elsewhere.SendKeyEvent(lock.keysym, true);
    elsewhere.SendKeyEvent(lock.keysym, false);
    for (const bool expected : {original, !original}) {
      driver.ToggleLock(lock.lock);
      ASSERT_EQ(elsewhere.IsIndicatorOn(lock.indicator), expected);
      EXPECT_EQ(driver.IsLockOn(lock.lock), expected);
      int passed = 0;
      shared.PassEventsTo(keyboard, [&] {
        ++passed;
        EXPECT_EQ(driver.IsLockOn(lock.lock), expected) << "after event " << passed;
      });
      EXPECT_GT(passed, 0);
    }
    driver.ToggleLock(lock.lock);
    EXPECT_EQ(elsewhere.IsIndicatorOn(lock.indicator), original);
  }
}

// The owner of a borrowed connection makes requests of its own between the
// keyboard's: however many, a report that comes after them is newer than the
// keyboard's last answer. (The wire carries only 16 bits of each number.)
TEST(KeptStateOnASharedConnectionTest, AReportAfterManyOfTheOwnersRequestsIsTaken) {
  testing::SharedDisplay shared;
  X11Keyboard keyboard(shared.Display());
  LockKeys driver(keyboard);
  testing::ServerProbe elsewhere;
  const bool original = elsewhere.IsIndicatorOn(kCaps.indicator);
  ASSERT_EQ(driver.IsLockOn(Lock::Caps), original);
  shared.MakeRequests(40'000);
  for (const bool expected : {!original, original}) {
    elsewhere.SendKeyEvent(kCaps.keysym, true);
    elsewhere.SendKeyEvent(kCaps.keysym, false);
    shared.PassEventsTo(keyboard);
    EXPECT_EQ(driver.IsLockOn(Lock::Caps), expected);
  }
}

}  // namespace
}  // namespace tindrel
