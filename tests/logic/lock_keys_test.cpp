/*
 * Checks LockKeys against a fake keyboard that records each call. LockKeys reads the lock's state
 * first and sends a press and then a release only when that state differs from the wanted one.
 */
#include "blink/lock_keys.h"

#include <gtest/gtest.h>

#include "fake_keyboard.h"

namespace tindrel {
namespace {

using testing::FakeKeyboard;
using Kind = FakeKeyboard::Call::Kind;

TEST(SetLock, SendsNothingWhenTheLockIsAlreadyAsWanted) {
  FakeKeyboard keyboard;
  keyboard.SetLockOn(Lock::Caps, true);
  LockKeys keys(keyboard);
  // The lock is already on, so the only expected call is the IsOn read.
  keys.SetLock(true, Lock::Caps);
  const std::vector<FakeKeyboard::Call> expected = {{Kind::IsOn, Lock::Caps}};
  EXPECT_EQ(keyboard.calls, expected);
}

TEST(SetLock, ReadsThenPressesAndReleasesTheKey) {
  FakeKeyboard keyboard;
  keyboard.SetLockOn(Lock::Num, true);
  LockKeys keys(keyboard);
  keys.SetLock(false, Lock::Num);
  const std::vector<FakeKeyboard::Call> expected = {
      {Kind::IsOn, Lock::Num}, {Kind::Press, Lock::Num}, {Kind::Release, Lock::Num}};
  EXPECT_EQ(keyboard.calls, expected);
  EXPECT_FALSE(keyboard.LockOn(Lock::Num));
}

TEST(Toggle, SendsOnePressAndReleaseFromEitherState) {
  for (bool initiallyOn : {false, true}) {
    FakeKeyboard keyboard;
    keyboard.SetLockOn(Lock::Scroll, initiallyOn);
    LockKeys keys(keyboard);
    // Asking for the opposite of the current state is a toggle. From either starting state it
    // sends exactly one press and release pair and flips the lock.
    keys.SetLock(!keys.IsLockOn(Lock::Scroll), Lock::Scroll);
    const std::vector<FakeKeyboard::KeyEvent> expected = {{Lock::Scroll, true},
                                                          {Lock::Scroll, false}};
    EXPECT_EQ(keyboard.SentKeys(), expected);
    EXPECT_EQ(keyboard.LockOn(Lock::Scroll), !initiallyOn);
  }
}

}  // namespace
}  // namespace tindrel
