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

KeyEventRecord Key(int32_t virtualKey, uint32_t flags) {
  KeyEventRecord record{};
  record.type = kInputKeyboard;
  record.wVk = static_cast<uint16_t>(virtualKey);
  record.dwFlags = flags;
  return record;
}

class NoSessionBusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1); }

  uint32_t Press(int32_t virtualKey) {
    const KeyEventRecord record = Key(virtualKey, kKeyEventKeyDown);
    return keyboard_.SendInput(1, &record, kKeyEventRecordSize);
  }
  void ReadEveryLock() {
    for (int32_t key : {kVkCapital, kVkNumLock, kVkScroll}) keyboard_.GetKeyState(key);
  }

  testing::TempFolder folder_;
  PortalKeyboard keyboard_{folder_.Path() / "leds", folder_.Path() / "token"};
};

TEST_F(NoSessionBusTest, AKeyFailsWithAMessageForTheUserAndFlipsNothing) {
  EXPECT_THAT([&] { Press(kVkCapital); },
              ThrowsMessage<KeyboardUnavailable>(HasSubstr("cannot reach the desktop session bus")));
  EXPECT_EQ(keyboard_.GetKeyState(kVkCapital), 0);
}

TEST_F(NoSessionBusTest, AfterAFailureKeysGoNowhereUntilEveryLockIsReadAgain) {
  EXPECT_THROW(Press(kVkCapital), KeyboardUnavailable);
  // The restore that follows: it reads a lock and sends its key.
  keyboard_.GetKeyState(kVkCapital);
  EXPECT_EQ(Press(kVkCapital), 0u);
  keyboard_.GetKeyState(kVkNumLock);
  keyboard_.GetKeyState(kVkScroll);
  EXPECT_EQ(Press(kVkScroll), 0u);
  // A new start of blinking reads every lock first; its first key asks again.
  ReadEveryLock();
  EXPECT_THROW(Press(kVkNumLock), KeyboardUnavailable);
}

TEST_F(NoSessionBusTest, KeysOtherThanTheLocksAreNotSent) {
  const KeyEventRecord records[] = {Key(65, kKeyEventKeyDown), Key(kVkCapital, kKeyEventKeyDown)};
  KeyEventRecord mouse = records[1];
  mouse.type = 0;
  EXPECT_EQ(keyboard_.SendInput(1, records, kKeyEventRecordSize), 0u);
  EXPECT_EQ(keyboard_.SendInput(1, &mouse, kKeyEventRecordSize), 0u);
}

}  // namespace
}  // namespace tindrel
