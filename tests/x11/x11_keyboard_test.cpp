#include "x11/x11_keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "blink/lock_keys.h"
#include "server_probe.h"

namespace tindrel {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

struct LockCase {
  Lock lock;
  const char* keysym;
  const char* indicator;
};

const LockCase kLocks[] = {
    {Lock::Caps, "Caps_Lock", "Caps Lock"},
    {Lock::Num, "Num_Lock", "Num Lock"},
    {Lock::Scroll, "Scroll_Lock", "Scroll Lock"},
};

void PrintTo(const LockCase& lock, std::ostream* out) { *out << lock.keysym; }

std::string LockName(const ::testing::TestParamInfo<LockCase>& info) {
  std::string name = info.param.keysym;
  std::erase(name, '_');
  return name;
}

// Passes every call on to the real keyboard and counts the key events.
class CountingKeyboard : public Keyboard {
 public:
  explicit CountingKeyboard(Keyboard& inner) : inner_(inner) {}
  bool IsOn(Lock lock) override { return inner_.IsOn(lock); }
  void Press(Lock lock) override {
    ++sentEvents;
    inner_.Press(lock);
  }
  void Release(Lock lock) override {
    ++sentEvents;
    inner_.Release(lock);
  }
  int sentEvents = 0;

 private:
  Keyboard& inner_;
};

// One lock on the real server; whatever a test does to it, the lock is put
// back as it was found.
class LockTest : public ::testing::TestWithParam<LockCase> {
 protected:
  void SetUp() override { original_ = driver_.IsLockOn(lock_.lock); }
  void TearDown() override {
    driver_.SetLock(original_, lock_.lock);
    EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), original_) << "lock not restored";
  }

  const LockCase lock_ = GetParam();
  X11Keyboard keyboard_;
  CountingKeyboard counting_{keyboard_};
  LockKeys driver_{counting_};
  testing::ServerProbe probe_;
  bool original_ = false;
};

TEST_P(LockTest, PressAndReleaseTurnTheLockAndItsLightOverAndBack) {
  for (const bool expected : {!original_, original_}) {
    driver_.ToggleLock(lock_.lock);
    EXPECT_EQ(driver_.IsLockOn(lock_.lock), expected);
    EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), expected);
    EXPECT_FALSE(probe_.IsKeyDown(lock_.keysym)) << "key left down";
  }
}

TEST_P(LockTest, SetLockSendsKeysOnlyWhenTheStateDiffers) {
  for (const bool wanted : {original_, !original_, !original_, original_}) {
    const bool before = driver_.IsLockOn(lock_.lock);
    counting_.sentEvents = 0;
    driver_.SetLock(wanted, lock_.lock);
    EXPECT_EQ(counting_.sentEvents, before == wanted ? 0 : 2) << "wanted " << wanted;
    EXPECT_EQ(driver_.IsLockOn(lock_.lock), wanted);
    EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), wanted);
  }
}

// The key is held by another client, so the keyboard learns of it only from
// the server. Holding Caps or Num Lock locks it at once; holding Scroll Lock
// changes nothing: the lock reads as its light shows, not as the key is.
TEST_P(LockTest, AKeyHeldElsewhereReadsAsTheLightShows) {
  probe_.SendKeyEvent(lock_.keysym, true);
  const bool onWhileHeld = keyboard_.IsOn(lock_.lock);
  const bool lightWhileHeld = probe_.IsIndicatorOn(lock_.indicator);
  probe_.SendKeyEvent(lock_.keysym, false);

  EXPECT_EQ(onWhileHeld, lightWhileHeld);
  EXPECT_EQ(driver_.IsLockOn(lock_.lock), probe_.IsIndicatorOn(lock_.indicator));
}

INSTANTIATE_TEST_SUITE_P(AllLocks, LockTest, ::testing::ValuesIn(kLocks), LockName);

// Edits the server's keymap (and puts it back): never on a desktop's server.
class KeymapEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("XVFB_PID"), nullptr)
        << "edits the keymap: run under tests/tools/with-xvfb";
  }
  testing::ServerProbe probe;
};

// Where the keymap binds a modifier to Scroll Lock, its key locks that
// modifier and the light follows: nothing to flip by hand.
TEST_F(KeymapEditTest, ScrollLockBoundToAModifierIsThatModifiersLock) {
  const auto binding = probe.BindToMod3("Scroll_Lock");
  X11Keyboard keyboard;
  LockKeys driver(keyboard);
  const bool original = driver.IsLockOn(Lock::Scroll);
  for (const bool expected : {!original, original}) {
    driver.ToggleLock(Lock::Scroll);
    EXPECT_EQ(driver.IsLockOn(Lock::Scroll), expected);
    EXPECT_EQ((probe.LockedModifiers() & testing::ServerProbe::kMod3Mask) != 0, expected);
    EXPECT_EQ(probe.IsIndicatorOn("Scroll Lock"), expected);
  }
}

std::string DisplayThatDoesNotExist() {
  for (int number = 4000;; ++number) {
    const std::string n = std::to_string(number);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
        !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
      return "unix:" + n;  // "unix:" never falls back to TCP
    }
  }
}

TEST(X11KeyboardUnavailableTest, AMissingDisplayIsNamed) {
  const std::string name = DisplayThatDoesNotExist();
  EXPECT_THAT(
      [&] { X11Keyboard keyboard(name.c_str()); },
      ThrowsMessage<KeyboardUnavailable>(HasSubstr("Cannot open the X display \"" + name + "\"")));
}

TEST(X11KeyboardUnavailableTest, NoDisplaySetIsSaid) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr);
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  EXPECT_THAT([] { X11Keyboard keyboard; },
              ThrowsMessage<KeyboardUnavailable>(
                  HasSubstr("No X display is set (DISPLAY is empty or unset).")));
  setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace tindrel
