#include "keyboard_choice/missing_key_notice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "blink/lock_keys.h"
#include "fake_keyboard.h"
#include "recording_boxes.h"

namespace tindrel {
namespace {

// A keyboard whose map lacks the keys in `missing`: they read off and
// toggle nothing, as the real keyboards behave.
class KeymapKeyboard : public testing::FakeKeyboard {
 public:
  bool IsOn(Lock lock) override { return HasKey(lock) && FakeKeyboard::IsOn(lock); }
  void Press(Lock lock) override {
    if (HasKey(lock)) FakeKeyboard::Press(lock);
  }
  void Release(Lock lock) override {
    if (HasKey(lock)) FakeKeyboard::Release(lock);
  }
  bool HasKey(Lock lock) override { return missing.count(lock) == 0; }
  std::set<Lock> missing;
};

struct NoticeCase {
  Lock code;
  std::string notice;
};

class MissingKeyNoticeTest : public ::testing::TestWithParam<NoticeCase> {
 protected:
  // The blink cycle's toggle.
  void Toggle(Lock code) { driver_.SetLock(!driver_.IsLockOn(code), code); }

  KeymapKeyboard* keymap_ = new KeymapKeyboard;
  testing::RecordingBoxes boxes_;
  MissingKeyNotice notice_{std::unique_ptr<Keyboard>(keymap_), boxes_};
  LockKeys driver_{notice_};
};

TEST_P(MissingKeyNoticeTest, TheFirstToggleWithoutAKeyIsToldOnceUntilTheKeyIsBack) {
  const NoticeCase lock = GetParam();
  keymap_->missing = {lock.code};
  for (int i = 0; i < 3; ++i) Toggle(lock.code);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, lock.notice);
  EXPECT_EQ(boxes_.shown[0].style, kMbOk | kMbIconExclamation);
  EXPECT_FALSE(driver_.IsLockOn(lock.code));

  keymap_->missing.clear();  // the key is back and blinks, untold
  Toggle(lock.code);
  EXPECT_TRUE(driver_.IsLockOn(lock.code));
  Toggle(lock.code);
  EXPECT_EQ(boxes_.shown.size(), 1u);

  keymap_->missing = {lock.code};  // gone again: told again
  Toggle(lock.code);
  Toggle(lock.code);
  EXPECT_EQ(boxes_.shown.size(), 2u);
}

TEST_P(MissingKeyNoticeTest, OtherLocksBlinkUntold) {
  const NoticeCase lock = GetParam();
  keymap_->missing = {lock.code};
  for (const Lock other : {Lock::Caps, Lock::Num, Lock::Scroll}) {
    if (other == lock.code) continue;
    Toggle(other);
    EXPECT_TRUE(keymap_->LockOn(other)) << KeyboardLockOf(other).name;
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

// Putting a missing lock back to off asks for no key, so nothing is told.
TEST_P(MissingKeyNoticeTest, ARestoreThatSendsNothingTellsNothing) {
  const NoticeCase lock = GetParam();
  keymap_->missing = {lock.code};
  driver_.SetLock(false, lock.code);
  EXPECT_TRUE(boxes_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    AllLocks, MissingKeyNoticeTest,
    ::testing::Values(
        NoticeCase{Lock::Caps, "Caps Lock has no key in this keyboard map, so it cannot blink."},
        NoticeCase{Lock::Num, "Num Lock has no key in this keyboard map, so it cannot blink."},
        NoticeCase{Lock::Scroll,
                   "Scroll Lock has no key in this keyboard map, so it cannot blink."}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) {
      std::string name(KeyboardLockOf(info.param.code).name);
      return name.erase(name.find(' '), 1);
    });

// A box's wait runs other handlers; one that presses the same key meanwhile
// must not raise a second box.
TEST(MissingKeyNoticeReentryTest, APressDuringTheBoxIsNotToldAgain) {
  auto* keymap = new KeymapKeyboard;
  keymap->missing = {Lock::Caps};
  testing::RecordingBoxes boxes;
  MissingKeyNotice notice(std::unique_ptr<Keyboard>(keymap), boxes);
  LockKeys driver(notice);
  boxes.onShow = [&](const testing::RecordingBoxes::Box&) {
    if (boxes.shown.size() < 5) driver.ToggleLock(Lock::Caps);
  };
  driver.ToggleLock(Lock::Caps);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
}  // namespace tindrel
