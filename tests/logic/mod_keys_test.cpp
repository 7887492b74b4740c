/*
 * Checks ModKeys against a fake keyboard that records GetKeyState, MapVirtualKey and SendInput
 * calls. When the lock must change, ModKeys reads the key state, then maps the key to a scan code
 * and sends a key-down record. It then maps the key again and sends a key-up record. A scan code
 * too large for a signed 16-bit value throws Overflow before any record is sent.
 */
#include "blink/mod_keys.h"

#include <gtest/gtest.h>

#include "common/runtime_error.h"
#include "fake_keyboard.h"

namespace tindrel {
namespace {

using testing::FakeKeyboard;
using Kind = FakeKeyboard::Call::Kind;

// Only type, key, scan code and flags are set, and every other field stays zero from the value
// initialization, so the expected calls hold no stray values.
KeyEventRecord Record(int32_t code, uint16_t scan, uint32_t flags) {
  KeyEventRecord record{};
  record.type = kInputKeyboard;
  record.wVk = static_cast<uint16_t>(code);
  record.wScan = scan;
  record.dwFlags = flags;
  return record;
}

TEST(SetLock, SendsNothingWhenTheLockIsAlreadyAsWanted) {
  FakeKeyboard keyboard;
  keyboard.SetLockOn(kVkCapital, true);
  ModKeys keys(keyboard);
  keys.SetLock(true, kVkCapital);
  // When the lock is already as wanted, a single state read is the only call.
  ASSERT_EQ(keyboard.calls.size(), 1u);
  EXPECT_EQ(keyboard.calls[0].kind, Kind::GetKeyState);
}

TEST(SetLock, TogglesWithFourCallsInTheirOrder) {
  FakeKeyboard keyboard;
  keyboard.SetLockOn(kVkNumLock, true);
  ModKeys keys(keyboard);
  keys.SetLock(false, kVkNumLock);
  // 144 is the value of kVkNumLock as this test requires. MapVirtualKey is called once per record,
  // and flags 0 and then 2 mark the down and up records, 2 being the key-up flag of the Windows
  // input API.
  const std::vector<FakeKeyboard::Call> expected = {
      {Kind::GetKeyState, 144},
      {Kind::MapVirtualKey, 144, 0},
      {Kind::SendInput, 144, 0, 1, Record(144, 0x45, 0), 28},
      {Kind::MapVirtualKey, 144, 0},
      {Kind::SendInput, 144, 0, 1, Record(144, 0x45, 2), 28},
  };
  EXPECT_EQ(keyboard.calls, expected);
  EXPECT_FALSE(keyboard.LockOn(kVkNumLock));
}

TEST(IsLockOn, ReadsOnlyTheToggleBit) {
  FakeKeyboard keyboard;
  ModKeys keys(keyboard);
  // The key is held down while the lock is off, and it must still read as off, because only the
  // toggle bit counts.
  keyboard.SetKeyDown(kVkCapital, true);  // held down, lock off
  EXPECT_FALSE(keys.IsLockOn(kVkCapital));
  keyboard.SetLockOn(kVkCapital, true);
  keyboard.SetKeyDown(kVkCapital, false);
  EXPECT_TRUE(keys.IsLockOn(kVkCapital));
}

TEST(Toggle, SendsOnePressAndReleaseFromEitherState) {
  for (bool initiallyOn : {false, true}) {
    FakeKeyboard keyboard;
    keyboard.SetLockOn(kVkScroll, initiallyOn);
    ModKeys keys(keyboard);
    keys.SetLock(!keys.IsLockOn(kVkScroll), kVkScroll);
    const std::vector<KeyEventRecord> expected = {Record(145, 0x46, 0), Record(145, 0x46, 2)};
    // Only the key, scan code and flags of each sent record are compared.
    const auto sent = keyboard.SentRecords();
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(sent[i].wVk, expected[i].wVk);
      EXPECT_EQ(sent[i].wScan, expected[i].wScan);
      EXPECT_EQ(sent[i].dwFlags, expected[i].dwFlags);
    }
    EXPECT_EQ(keyboard.LockOn(kVkScroll), !initiallyOn);
  }
}

TEST(SendKey, AScanCodeBeyondSixteenBitsOverflowsBeforeAnythingIsSent) {
  FakeKeyboard keyboard;
  // 40000 is above 32767, the largest signed 16-bit value.
  keyboard.SetScanCode(kVkCapital, 40000);
  ModKeys keys(keyboard);
  try {
    keys.ToggleLock(kVkCapital);
    FAIL() << "no overflow";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Overflow");
  }
  // No record was sent, so this failure leaves no key-down record without its key-up record.
  EXPECT_TRUE(keyboard.SentRecords().empty());
}

}  // namespace
}  // namespace tindrel
