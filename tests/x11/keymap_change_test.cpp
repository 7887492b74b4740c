// Edits the server's keymap (and puts it back): run only under
// tests/tools/with-xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "blink/lock_keys.h"
#include "server_probe.h"
#include "shared_display.h"
#include "x11/x11_keyboard.h"

namespace tindrel {
namespace {

struct LockCase {
  Lock lock;
  const char* indicator;
};
const LockCase kLocks[] = {
    {Lock::Caps, "Caps Lock"}, {Lock::Num, "Num Lock"}, {Lock::Scroll, "Scroll Lock"}};

// A change of the keymap that lasts as long as the object returned.
using KeymapChange = std::function<std::shared_ptr<void>(testing::ServerProbe&)>;

KeymapChange Option(const std::string& option) {
  return [option](testing::ServerProbe& probe) {
    return std::shared_ptr<void>(probe.UseKeymapOption(option));
  };
}

KeymapChange Unmapping(const std::vector<std::string>& keysyms) {
  return [keysyms](testing::ServerProbe& probe) {
    return std::shared_ptr<void>(probe.UnmapKeys(keysyms));
  };
}

struct Case {
  std::string name;
  KeymapChange change;
  std::set<Lock> missing;
};

const Case kCases[] = {
    {"setxkbmap -option ctrl:nocaps", Option("ctrl:nocaps"), {Lock::Caps}},
    {"setxkbmap -option caps:escape", Option("caps:escape"), {Lock::Caps}},
    {"Num_Lock unmapped", Unmapping({"Num_Lock"}), {Lock::Num}},
    {"Num_Lock and Scroll_Lock unmapped",
     Unmapping({"Num_Lock", "Scroll_Lock"}),
     {Lock::Num, Lock::Scroll}},
};

enum class Connection { Own, Shared };

// A keyboard on a connection of its own, or on one it borrows, made
// before the keymap changes.
class KeymapChangeTest : public ::testing::TestWithParam<Connection> {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("XVFB_PID"), nullptr)
        << "edits the keymap: run under tests/tools/with-xvfb";
    if (GetParam() == Connection::Shared) {
      shared_ = std::make_unique<testing::SharedDisplay>();
      keyboard_ = std::make_unique<X11Keyboard>(shared_->Display());
    } else {
      keyboard_ = std::make_unique<X11Keyboard>();
    }
    driver_ = std::make_unique<LockKeys>(*keyboard_);
  }

  // Lets the keyboard hear of the changes made so far.
  void Settle() {
    if (shared_) {
      shared_->PassEventsTo(*keyboard_);
    } else {
      keyboard_->IsOn(Lock::Num);  // a round trip: what the server sent before has come
    }
  }

  // A toggle changes the light, and a second one puts it back.
  void ExpectToggles(const LockCase& lock) {
    const bool before = probe_.IsIndicatorOn(lock.indicator);
    for (const bool expected : {!before, before}) {
      driver_->ToggleLock(lock.lock);
      EXPECT_EQ(probe_.IsIndicatorOn(lock.indicator), expected) << lock.indicator;
      EXPECT_EQ(driver_->IsLockOn(lock.lock), expected) << lock.indicator;
    }
  }

  // Reads as its light shows, and a toggle sends nothing.
  void ExpectNoKey(const LockCase& lock) {
    EXPECT_FALSE(keyboard_->HasKey(lock.lock)) << lock.indicator;
    EXPECT_EQ(keyboard_->IsOn(lock.lock), probe_.IsIndicatorOn(lock.indicator)) << lock.indicator;
    const bool light = probe_.IsIndicatorOn(lock.indicator);
    const unsigned int locked = probe_.LockedModifiers();
    driver_->ToggleLock(lock.lock);
    EXPECT_EQ(probe_.IsIndicatorOn(lock.indicator), light) << lock.indicator;
    EXPECT_EQ(probe_.LockedModifiers(), locked) << lock.indicator;
  }

  testing::ServerProbe probe_;
  std::unique_ptr<testing::SharedDisplay> shared_;
  std::unique_ptr<X11Keyboard> keyboard_;
  std::unique_ptr<LockKeys> driver_;
};

TEST_P(KeymapChangeTest, ALockWhoseKeyGoesChangesNothingAndWorksAgainWhenItComesBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    {
      const auto change = c.change(probe_);
      Settle();
      for (const LockCase& lock : kLocks) {
        if (c.missing.count(lock.lock) != 0) {
          ExpectNoKey(lock);
        } else {
          EXPECT_TRUE(keyboard_->HasKey(lock.lock)) << lock.indicator;
          ExpectToggles(lock);
        }
      }
    }
    Settle();
    for (const LockCase& lock : kLocks) {
      EXPECT_TRUE(keyboard_->HasKey(lock.lock)) << lock.indicator;
      ExpectToggles(lock);
    }
  }
}

// A lock left on when its key went reads on, as the server holds it, and
// is put back without its key through XKB's own lock request (a modifier)
// or by setting its light (Scroll Lock, bound to none).
TEST_P(KeymapChangeTest, ALockLeftOnWhenItsKeyWentReadsOnAndIsPutBackWithoutIt) {
  struct KeyGone {
    const char* name;
    LockCase lock;
    KeymapChange change;
  };
  const KeyGone cases[] = {
      {"setxkbmap -option ctrl:nocaps", kLocks[0], Option("ctrl:nocaps")},
      {"Num_Lock unmapped", kLocks[1], Unmapping({"Num_Lock"})},
      {"Scroll_Lock unmapped", kLocks[2], Unmapping({"Scroll_Lock"})},
  };
  for (const KeyGone& c : cases) {
    SCOPED_TRACE(c.name);
    driver_->SetLock(true, c.lock.lock);
    ASSERT_TRUE(probe_.IsIndicatorOn(c.lock.indicator));
    {
      const auto change = c.change(probe_);
      Settle();
      ASSERT_FALSE(keyboard_->HasKey(c.lock.lock));
      EXPECT_TRUE(driver_->IsLockOn(c.lock.lock));
      driver_->RestoreLock(false, c.lock.lock);
      EXPECT_FALSE(probe_.IsIndicatorOn(c.lock.indicator));
      EXPECT_FALSE(driver_->IsLockOn(c.lock.lock));
      driver_->RestoreLock(true, c.lock.lock);
      EXPECT_TRUE(probe_.IsIndicatorOn(c.lock.indicator));
      driver_->RestoreLock(false, c.lock.lock);
    }
    Settle();
    EXPECT_FALSE(driver_->IsLockOn(c.lock.lock));
    EXPECT_EQ(probe_.LockedModifiers(), 0u);
  }
}

// A lock key that moved to another key since the last toggle is pressed
// where it is now: a keyboard on its own connection reads what the server
// sent before it sends a press, one on a borrowed connection has it from
// its owner.
TEST_P(KeymapChangeTest, ALockKeyMovedBetweenTwoTogglesIsPressedWhereItIsNow) {
  ExpectToggles(kLocks[0]);
  const auto swapped = probe_.UseKeymapOption("caps:swapescape");
  if (shared_) Settle();
  ExpectToggles(kLocks[0]);
}

INSTANTIATE_TEST_SUITE_P(BothConnections, KeymapChangeTest,
                         ::testing::Values(Connection::Own, Connection::Shared),
                         [](const auto& info) {
                           return info.param == Connection::Own ? "Own" : "Shared";
                         });

TEST(KeymapWithoutAKeyTest, AKeyboardMadeWithoutTheKeyStartsAndDrivesTheOtherLocks) {
  ASSERT_NE(std::getenv("XVFB_PID"), nullptr)
      << "edits the keymap: run under tests/tools/with-xvfb";
  testing::ServerProbe probe;
  const auto change = probe.UseKeymapOption("caps:escape");
  X11Keyboard keyboard;
  LockKeys driver(keyboard);
  EXPECT_FALSE(keyboard.HasKey(Lock::Caps));
  const bool num = probe.IsIndicatorOn("Num Lock");
  driver.ToggleLock(Lock::Num);
  EXPECT_NE(probe.IsIndicatorOn("Num Lock"), num);
  driver.ToggleLock(Lock::Num);
}

}  // namespace
}  // namespace tindrel
