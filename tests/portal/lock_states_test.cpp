// The lock states of the portal keyboard: taken from the LEDs the kernel
// shows (unknown where none can be read), kept by the program afterwards, and back where they
// started after an even number of toggles.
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
     true,
     false,
     false,
     true,
     true,
     true},
    {"any keyboard's LED lit counts",
     {{"input3::numlock", "0\n"}, {"input7::numlock", "1\n"}},
     false,
     true,
     false,
     false,
     true,
     false},
    {"a brightness above 1 is lit",
     {{"input3::scrolllock", "255\n"}},
     false,
     false,
     true,
     false,
     false,
     true},
    {"an unreadable or empty brightness is dark and unknown",
     {{"input3::capslock", ""}, {"input4::capslock", "bright\n"}},
     false,
     false,
     false,
     false,
     false,
     false},
    {"an unreadable LED beside a readable one",
     {{"input3::capslock", ""}, {"input4::capslock", "0\n"}},
     false,
     false,
     false,
     true,
     false,
     false},
    {"other LEDs do not count",
     {{"input3::kana", "1\n"}, {"phy0-led", "1\n"}, {"input3::capslockish", "1\n"}},
     false,
     false,
     false,
     false,
     false,
     false},
};

TEST(LockStatesTest, StartingStatesComeFromTheLeds) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.what);
    TempFolder leds;
    MakeLeds(leds, c.leds);
    LockStates states(leds.Path());
    EXPECT_EQ(states.IsOn(Lock::Caps), c.capsOn);
    EXPECT_EQ(states.IsOn(Lock::Num), c.numOn);
    EXPECT_EQ(states.IsOn(Lock::Scroll), c.scrollOn);
    EXPECT_EQ(states.CanRead(Lock::Caps), c.capsRead);
    EXPECT_EQ(states.CanRead(Lock::Num), c.numRead);
    EXPECT_EQ(states.CanRead(Lock::Scroll), c.scrollRead);
  }
}

TEST(LockStatesTest, AMissingLedFolderMeansAllOff) {
  LockStates states("/nonexistent/leds");
  for (const KeyboardLock& key : kKeyboardLocks) EXPECT_FALSE(states.IsOn(key.lock));
}

TEST(LockStatesTest, TheLedIsReadOnceThenEachToggleFlipsTheKeptState) {
  TempFolder leds;
  MakeLeds(leds, {{"input3::capslock", "1\n"}});
  LockStates states(leds.Path());
  const Lock caps = Lock::Caps;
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
TEST(PortalKeyboardTest, ReportsTheLedStatesOfTheLockKeys) {
  TempFolder leds;
  MakeLeds(leds, {{"input3::numlock", "1\n"}});
  PortalKeyboard keyboard(leds.Path(), leds.Path() / "token");
  EXPECT_FALSE(keyboard.IsOn(Lock::Caps));
  EXPECT_TRUE(keyboard.IsOn(Lock::Num));
  EXPECT_FALSE(keyboard.IsOn(Lock::Scroll));
}

}  // namespace
}  // namespace tindrel
