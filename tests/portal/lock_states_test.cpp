// The lock states of the portal keyboard: taken from the LEDs the kernel
// shows (unknown where none can be read), kept by the program afterwards, and back where they started after
// an even number of toggles.
#include "portal/lock_states.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portal/portal_keyboard.h"
#include "temp_folder.h"

namespace tindrel {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

struct Led {
  std::string name;        // folder name under the LED class
  std::string brightness;  // content of its brightness file
};

void MakeLeds(const TempFolder& folder, const std::vector<Led>& leds) {
  for (const Led& led : leds) WriteBytes(folder.Path() / led.name / "brightness", led.brightness);
}

struct StartCase {
  const char* what;
  std::vector<Led> leds;
  bool capsOn, numOn, scrollOn;
  bool capsRead, numRead, scrollRead;  // an LED of the lock could be read
};

const StartCase kStartCases[] = {
    {"no LEDs at all", {}, false, false, false, false, false, false},
    {"one keyboard, Caps Lock lit",
     {{"input3::capslock", "1\n"}, {"input3::numlock", "0\n"}, {"input3::scrolllock", "0\n"}},
     true, false, false, true, true, true},
    {"any keyboard's LED lit counts",
     {{"input3::numlock", "0\n"}, {"input7::numlock", "1\n"}}, false, true, false, false, true, false},
    {"a brightness above 1 is lit", {{"input3::scrolllock", "255\n"}}, false, false, true, false, false, true},
    {"an unreadable or empty brightness is dark and unknown",
     {{"input3::capslock", ""}, {"input4::capslock", "bright\n"}}, false, false, false, false, false, false},
    {"an unreadable LED beside a readable one",
     {{"input3::capslock", ""}, {"input4::capslock", "0\n"}}, false, false, false, true, false, false},
    {"other LEDs do not count",
     {{"input3::kana", "1\n"}, {"phy0-led", "1\n"}, {"input3::capslockish", "1\n"}}, false, false, false,
     false, false, false},
};

TEST(LockStatesTest, StartingStatesComeFromTheLeds) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.what);
    TempFolder leds;
    MakeLeds(leds, c.leds);
    LockStates states(leds.Path());
    EXPECT_EQ(states.IsOn(kKeyboardLocks[0]), c.capsOn);
    EXPECT_EQ(states.IsOn(kKeyboardLocks[1]), c.numOn);
    EXPECT_EQ(states.IsOn(kKeyboardLocks[2]), c.scrollOn);
    EXPECT_EQ(states.CanRead(kKeyboardLocks[0]), c.capsRead);
    EXPECT_EQ(states.CanRead(kKeyboardLocks[1]), c.numRead);
    EXPECT_EQ(states.CanRead(kKeyboardLocks[2]), c.scrollRead);
  }
}

TEST(LockStatesTest, AMissingLedFolderMeansAllOff) {
  LockStates states("/nonexistent/leds");
  for (const KeyboardLock& key : kKeyboardLocks) EXPECT_FALSE(states.IsOn(key));
}

TEST(LockStatesTest, TheLedIsReadOnceThenEachToggleFlipsTheKeptState) {
  TempFolder leds;
  MakeLeds(leds, {{"input3::capslock", "1\n"}});
  LockStates states(leds.Path());
  const KeyboardLock& caps = kKeyboardLocks[0];
  ASSERT_TRUE(states.IsOn(caps));
  // The desktop lights its LEDs when it gets round to it; what was sent counts.
  MakeLeds(leds, {{"input3::capslock", "0\n"}});
  EXPECT_TRUE(states.IsOn(caps));
  states.Flip(caps);
  EXPECT_FALSE(states.IsOn(caps));
  states.Flip(caps);
  EXPECT_TRUE(states.IsOn(caps));
}

// The keyboard itself: what it reports of each key before any key is sent.
TEST(PortalKeyboardTest, ReportsTheLedStatesAndTheInputCodesOfTheLockKeys) {
  TempFolder leds;
  MakeLeds(leds, {{"input3::numlock", "1\n"}});
  PortalKeyboard keyboard(leds.Path(), leds.Path() / "token");
  struct Row {
    int32_t virtualKey;
    int16_t state;
    uint32_t inputCode;
  };
  const Row rows[] = {{kVkCapital, 0, 58}, {kVkNumLock, 1, 69}, {kVkScroll, 0, 70}, {65, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.virtualKey);
    EXPECT_EQ(keyboard.GetKeyState(row.virtualKey), row.state);
    EXPECT_EQ(keyboard.MapVirtualKeyA(static_cast<uint32_t>(row.virtualKey), kMapVkToVsc), row.inputCode);
  }
  EXPECT_EQ(keyboard.MapVirtualKeyA(kVkCapital, 1), 0u);  // only virtual key to scan code
}

}  // namespace
}  // namespace tindrel
