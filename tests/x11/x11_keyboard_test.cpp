#include "x11/x11_keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "blink/mod_keys.h"
#include "server_probe.h"

namespace tindrel {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

constexpr int16_t kLockOn = 0x0001;

struct Lock {
  int32_t virtualKey;
  const char* keysym;
  const char* indicator;
};

const Lock kLocks[] = {
    {kVkCapital, "Caps_Lock", "Caps Lock"},
    {kVkNumLock, "Num_Lock", "Num Lock"},
    {kVkScroll, "Scroll_Lock", "Scroll Lock"},
};

void PrintTo(const Lock& lock, std::ostream* out) { *out << lock.keysym; }

std::string LockName(const ::testing::TestParamInfo<Lock>& info) {
  std::string name = info.param.keysym;
  std::erase(name, '_');
  return name;
}

// Passes every call on to the real keyboard and counts the key events.
class CountingKeyboard : public Keyboard {
 public:
  explicit CountingKeyboard(Keyboard& inner) : inner_(inner) {}
  int16_t GetKeyState(int32_t virtualKey) override { return inner_.GetKeyState(virtualKey); }
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override {
    ++mapCalls;
    return inner_.MapVirtualKeyA(code, mapType);
  }
  uint32_t SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t recordSize) override {
    sentEvents += count;
    return inner_.SendInput(count, inputs, recordSize);
  }
  int mapCalls = 0;
  uint32_t sentEvents = 0;

 private:
  Keyboard& inner_;
};

// One lock on the real server; whatever a test does to it, the lock is put
// back as it was found.
class LockTest : public ::testing::TestWithParam<Lock> {
 protected:
  void SetUp() override { original_ = driver_.IsLockOn(lock_.virtualKey); }
  void TearDown() override {
    driver_.SetLock(original_, lock_.virtualKey);
    EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), original_) << "lock not restored";
  }

  KeyEventRecord Record(int32_t virtualKey, uint32_t flags) const {
    KeyEventRecord record{};
    record.type = kInputKeyboard;
    record.wVk = static_cast<uint16_t>(virtualKey);
    record.dwFlags = flags;
    return record;
  }

  const Lock lock_ = GetParam();
  X11Keyboard keyboard_;
  CountingKeyboard counting_{keyboard_};
  ModKeys driver_{counting_};
  testing::ServerProbe probe_;
  bool original_ = false;
};

TEST_P(LockTest, PressAndReleaseTurnTheLockAndItsLightOverAndBack) {
  for (const bool expected : {!original_, original_}) {
    driver_.ToggleLock(lock_.virtualKey);
    EXPECT_EQ(driver_.IsLockOn(lock_.virtualKey), expected);
    EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), expected);
    EXPECT_FALSE(probe_.IsKeyDown(lock_.keysym)) << "key left down";
  }
}

TEST_P(LockTest, SetLockSendsKeysOnlyWhenTheStateDiffers) {
  for (const bool wanted : {original_, !original_, !original_, original_}) {
    const bool before = driver_.IsLockOn(lock_.virtualKey);
    counting_.sentEvents = 0;
    counting_.mapCalls = 0;
    driver_.SetLock(wanted, lock_.virtualKey);
    const int expectedEvents = before == wanted ? 0 : 2;
    EXPECT_EQ(counting_.sentEvents, static_cast<uint32_t>(expectedEvents)) << "wanted " << wanted;
    EXPECT_EQ(counting_.mapCalls, expectedEvents) << "wanted " << wanted;
    EXPECT_EQ(driver_.IsLockOn(lock_.virtualKey), wanted);
    EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), wanted);
  }
}

// The key is held by another client, so the keyboard learns of it only from
// the server. Holding Caps or Num Lock locks it at once; holding Scroll Lock
// changes nothing: the state follows the light, not the key. Whether the
// key is held is no part of it (bit 15 stays clear).
TEST_P(LockTest, AKeyHeldElsewhereReadsAsItsLightWhileHeldAndAfter) {
  probe_.SendKeyEvent(lock_.keysym, true);
  const int16_t held = keyboard_.GetKeyState(lock_.virtualKey);
  const bool lightWhileHeld = probe_.IsIndicatorOn(lock_.indicator);
  probe_.SendKeyEvent(lock_.keysym, false);
  const int16_t released = keyboard_.GetKeyState(lock_.virtualKey);

  EXPECT_EQ(held & ~kLockOn, 0);
  EXPECT_EQ((held & kLockOn) != 0, lightWhileHeld);
  EXPECT_EQ((released & kLockOn) != 0, probe_.IsIndicatorOn(lock_.indicator));
  EXPECT_EQ(released & ~kLockOn, 0);
}

TEST_P(LockTest, SendInputCountsTheLockEventsItSendsAndSkipsTheRest) {
  KeyEventRecord notKeyboard = Record(lock_.virtualKey, kKeyEventKeyDown);
  notKeyboard.type = 0;
  const KeyEventRecord skipped[] = {notKeyboard, Record(65, kKeyEventKeyDown),
                                    Record(65, kKeyEventKeyUp)};
  EXPECT_EQ(keyboard_.SendInput(3, skipped, kKeyEventRecordSize), 0u);
  EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), original_);

  const KeyEventRecord toggle[] = {Record(lock_.virtualKey, kKeyEventKeyDown),
                                   Record(lock_.virtualKey, kKeyEventKeyUp)};
  EXPECT_EQ(keyboard_.SendInput(2, toggle, kKeyEventRecordSize), 2u);
  EXPECT_EQ(probe_.IsIndicatorOn(lock_.indicator), !original_);
}

INSTANTIATE_TEST_SUITE_P(AllLocks, LockTest, ::testing::ValuesIn(kLocks), LockName);

TEST(X11KeyboardTest, OtherKeysReadAsUpAndUnlocked) {
  X11Keyboard keyboard;
  for (const int32_t code : {0, 65, 16, 17, 146, -1}) EXPECT_EQ(keyboard.GetKeyState(code), 0) << code;
}

TEST(X11KeyboardTest, MapVirtualKeyGivesThePcScanCodesOfTheLockKeysOnly) {
  struct Case {
    uint32_t code;
    uint32_t mapType;
    uint32_t scanCode;
  };
  const Case cases[] = {
      {20, 0, 0x3A}, {144, 0, 0x45}, {145, 0, 0x46},  // the evdev keymap of the server
      {65, 0, 0},    {0, 0, 0},      {0xFFFFFFFF, 0, 0},
      {20, 1, 0},    {144, 2, 0},    {145, 3, 0},  // other map types are not ours
  };
  X11Keyboard keyboard;
  for (const Case& c : cases) {
    EXPECT_EQ(keyboard.MapVirtualKeyA(c.code, c.mapType), c.scanCode) << c.code << " type " << c.mapType;
  }
}

// Edits the server's keymap (and puts it back): never on a desktop's server.
class KeymapEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("XVFB_PID"), nullptr) << "edits the keymap: run under tests/tools/with-xvfb";
  }
  testing::ServerProbe probe;
};

// Where the keymap binds a modifier to Scroll Lock, its key locks that
// modifier and the light follows: nothing to flip by hand.
TEST_F(KeymapEditTest, ScrollLockBoundToAModifierIsThatModifiersLock) {
  const auto binding = probe.BindToMod3("Scroll_Lock");
  X11Keyboard keyboard;
  ModKeys driver(keyboard);
  const bool original = driver.IsLockOn(kVkScroll);
  for (const bool expected : {!original, original}) {
    driver.ToggleLock(kVkScroll);
    EXPECT_EQ(driver.IsLockOn(kVkScroll), expected);
    EXPECT_EQ((probe.LockedModifiers() & testing::ServerProbe::kMod3Mask) != 0, expected);
    EXPECT_EQ(probe.IsIndicatorOn("Scroll Lock"), expected);
  }
}

std::string DisplayThatDoesNotExist() {
  for (int number = 4000;; ++number) {
    const std::string n = std::to_string(number);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
      return "unix:" + n;  // "unix:" never falls back to TCP
    }
  }
}

TEST(X11KeyboardUnavailableTest, AMissingDisplayIsNamed) {
  const std::string name = DisplayThatDoesNotExist();
  EXPECT_THAT([&] { X11Keyboard keyboard(name.c_str()); },
              ThrowsMessage<KeyboardUnavailable>(HasSubstr("Cannot open the X display \"" + name + "\"")));
}

TEST(X11KeyboardUnavailableTest, NoDisplaySetIsSaid) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr);
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  EXPECT_THAT([] { X11Keyboard keyboard; },
              ThrowsMessage<KeyboardUnavailable>(HasSubstr("No X display is set (DISPLAY is empty or unset).")));
  setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace tindrel
