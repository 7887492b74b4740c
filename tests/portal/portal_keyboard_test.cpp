// The portal keyboard where the desktop cannot be reached: each start of
// blinking gets one failure, and the keys that follow it go nowhere.
#include "portal/portal_keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "temp_folder.h"

namespace tindrel {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class NoSessionBusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  }

  void Press(Lock lock) { keyboard_.Press(lock); }
  void ReadEveryLock() {
    for (Lock lock : {Lock::Caps, Lock::Num, Lock::Scroll}) keyboard_.IsOn(lock);
  }

  testing::TempFolder folder_;
  PortalKeyboard keyboard_{folder_.Path() / "leds", folder_.Path() / "token"};
};

TEST_F(NoSessionBusTest, AKeyFailsWithAMessageForTheUserAndFlipsNothing) {
  EXPECT_THAT([&] { Press(Lock::Caps); }, ThrowsMessage<KeyboardUnavailable>(
                                              HasSubstr("cannot reach the desktop session bus")));
  EXPECT_FALSE(keyboard_.IsOn(Lock::Caps));
}

TEST_F(NoSessionBusTest, AfterAFailureKeysGoNowhereUntilEveryLockIsReadAgain) {
  EXPECT_THROW(Press(Lock::Caps), KeyboardUnavailable);
  // The restore that follows: it reads a lock and sends its key.
  keyboard_.IsOn(Lock::Caps);
  EXPECT_NO_THROW(Press(Lock::Caps));
  keyboard_.IsOn(Lock::Num);
  keyboard_.IsOn(Lock::Scroll);
  EXPECT_NO_THROW(Press(Lock::Scroll));
  EXPECT_FALSE(keyboard_.IsOn(Lock::Scroll));
  // A new start of blinking reads every lock first; its first key asks again.
  ReadEveryLock();
  EXPECT_THROW(Press(Lock::Num), KeyboardUnavailable);
}

}  // namespace
}  // namespace tindrel
