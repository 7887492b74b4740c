// Edits the server's keymap (and puts it back): run only under
// tests/tools/with-xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "blink/mod_keys.h"
#include "server_probe.h"
#include "shared_display.h"
#include "x11/x11_keyboard.h"

namespace tindrel {
namespace {

struct Lock {
  int32_t virtualKey;
  const char* indicator;
};
const Lock kLocks[] = {{kVkCapital, "Caps Lock"}, {kVkNumLock, "Num Lock"}, {kVkScroll, "Scroll Lock"}};

// A change of the keymap that lasts as long as the object returned.
using KeymapChange = std::function<std::shared_ptr<void>(testing::ServerProbe&)>;

KeymapChange Option(const std::string& option) {
  return [option](testing::ServerProbe& probe) { return std::shared_ptr<void>(probe.UseKeymapOption(option)); };
}

KeymapChange Unmapping(const std::vector<std::string>& keysyms) {
  return [keysyms](testing::ServerProbe& probe) { return std::shared_ptr<void>(probe.UnmapKeys(keysyms)); };
}

struct Case {
  std::string name;
  KeymapChange change;
  std::set<int32_t> missing;
};

const Case kCases[] = {
    {"setxkbmap -option ctrl:nocaps", Option("ctrl:nocaps"), {kVkCapital}},
    {"setxkbmap -option caps:escape", Option("caps:escape"), {kVkCapital}},
    {"Num_Lock unmapped", Unmapping({"Num_Lock"}), {kVkNumLock}},
    {"Num_Lock and Scroll_Lock unmapped", Unmapping({"Num_Lock", "Scroll_Lock"}), {kVkNumLock, kVkScroll}},
};

enum class Connection { Own, Shared };

// A keyboard on a connection of its own, or on one it borrows, made
// before the keymap changes.
class KeymapChangeTest : public ::testing::TestWithParam<Connection> {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("XVFB_PID"), nullptr) << "edits the keymap: run under tests/tools/with-xvfb";
    if (GetParam() == Connection::Shared) {
      shared_ = std::make_unique<testing::SharedDisplay>();
      keyboard_ = std::make_unique<X11Keyboard>(shared_->Display());
    } else {
      keyboard_ = std::make_unique<X11Keyboard>();
    }
    driver_ = std::make_unique<ModKeys>(*keyboard_);
  }

  // Lets the keyboard hear of the changes made so far.
  void Settle() {
    if (shared_) {
      shared_->PassEventsTo(*keyboard_);
    } else {
      keyboard_->GetKeyState(kVkNumLock);  // a round trip: what the server sent before has come
    }
  }

  // A toggle changes the light, and a second one puts it back.
  void ExpectToggles(const Lock& lock) {
    const bool before = probe_.IsIndicatorOn(lock.indicator);
    for (const bool expected : {!before, before}) {
      driver_->ToggleLock(lock.virtualKey);
      EXPECT_EQ(probe_.IsIndicatorOn(lock.indicator), expected) << lock.indicator;
      EXPECT_EQ(driver_->IsLockOn(lock.virtualKey), expected) << lock.indicator;
    }
  }

  // Reads off, maps to no scan code, and a toggle sends nothing.
  void ExpectNoKey(const Lock& lock) {
    EXPECT_FALSE(keyboard_->HasKey(lock.virtualKey)) << lock.indicator;
    EXPECT_EQ(keyboard_->GetKeyState(lock.virtualKey), 0) << lock.indicator;
    EXPECT_EQ(keyboard_->MapVirtualKeyA(static_cast<uint32_t>(lock.virtualKey), kMapVkToVsc), 0u);
    const bool light = probe_.IsIndicatorOn(lock.indicator);
    const unsigned int locked = probe_.LockedModifiers();
    KeyEventRecord press{};
    press.type = kInputKeyboard;
    press.wVk = static_cast<uint16_t>(lock.virtualKey);
    EXPECT_EQ(keyboard_->SendInput(1, &press, kKeyEventRecordSize), 0u) << lock.indicator;
    driver_->ToggleLock(lock.virtualKey);
    EXPECT_EQ(probe_.IsIndicatorOn(lock.indicator), light) << lock.indicator;
    EXPECT_EQ(probe_.LockedModifiers(), locked) << lock.indicator;
  }

  testing::ServerProbe probe_;
  std::unique_ptr<testing::SharedDisplay> shared_;
  std::unique_ptr<X11Keyboard> keyboard_;
  std::unique_ptr<ModKeys> driver_;
};

TEST_P(KeymapChangeTest, ALockWhoseKeyGoesChangesNothingAndWorksAgainWhenItComesBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    {
      const auto change = c.change(probe_);
      Settle();
      for (const Lock& lock : kLocks) {
        if (c.missing.count(lock.virtualKey) != 0) {
          ExpectNoKey(lock);
        } else {
          EXPECT_TRUE(keyboard_->HasKey(lock.virtualKey)) << lock.indicator;
          ExpectToggles(lock);
        }
      }
    }
    Settle();
    for (const Lock& lock : kLocks) {
      EXPECT_TRUE(keyboard_->HasKey(lock.virtualKey)) << lock.indicator;
      ExpectToggles(lock);
    }
  }
}

// Caps Lock left on when its key went: the lock reads off, as a key that
// changes nothing would, and on again once the key is back.
TEST_P(KeymapChangeTest, ALockedModifierWithoutItsKeyReadsOff) {
  driver_->SetLock(true, kVkCapital);
  {
    const auto change = probe_.UseKeymapOption("ctrl:nocaps");
    Settle();
    EXPECT_FALSE(driver_->IsLockOn(kVkCapital));
  }
  Settle();
  EXPECT_TRUE(driver_->IsLockOn(kVkCapital));
  driver_->SetLock(false, kVkCapital);
}

INSTANTIATE_TEST_SUITE_P(BothConnections, KeymapChangeTest,
                         ::testing::Values(Connection::Own, Connection::Shared),
                         [](const auto& info) { return info.param == Connection::Own ? "Own" : "Shared"; });

TEST(KeymapWithoutAKeyTest, AKeyboardMadeWithoutTheKeyStartsAndDrivesTheOtherLocks) {
  ASSERT_NE(std::getenv("XVFB_PID"), nullptr) << "edits the keymap: run under tests/tools/with-xvfb";
  testing::ServerProbe probe;
  const auto change = probe.UseKeymapOption("caps:escape");
  X11Keyboard keyboard;
  ModKeys driver(keyboard);
  EXPECT_FALSE(keyboard.HasKey(kVkCapital));
  const bool num = probe.IsIndicatorOn("Num Lock");
  driver.ToggleLock(kVkNumLock);
  EXPECT_NE(probe.IsIndicatorOn("Num Lock"), num);
  driver.ToggleLock(kVkNumLock);
}

}  // namespace
}  // namespace tindrel
