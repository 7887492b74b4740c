#pragma once

#include <array>
#include <memory>

#include "ports/keyboard.h"
#include "ports/message_boxes.h"

namespace tindrel {

// Passes every call on to the keyboard; the first press of a lock whose key
// the keyboard map lacks is told in a box, once until the key is back.
class MissingKeyNotice final : public Keyboard {
 public:
  MissingKeyNotice(std::unique_ptr<Keyboard> keyboard, MessageBoxes& boxes)
      : keyboard_(std::move(keyboard)), boxes_(boxes) {}

  bool IsOn(Lock lock) override { return keyboard_->IsOn(lock); }
  void Press(Lock lock) override;
  void Release(Lock lock) override { keyboard_->Release(lock); }
  bool HasKey(Lock lock) override { return keyboard_->HasKey(lock); }
  bool CanRead(Lock lock) override { return keyboard_->CanRead(lock); }
  AllLockStates ReadAll() override { return keyboard_->ReadAll(); }
  bool SetWithoutKey(Lock lock, bool on) override { return keyboard_->SetWithoutKey(lock, on); }
  AllLockStates JoinBlinkers(const AllLockStates& now) override {
    return keyboard_->JoinBlinkers(now);
  }
  void LeaveBlinkers() override { keyboard_->LeaveBlinkers(); }

 private:
  void TellIfMissing(Lock lock);

  std::unique_ptr<Keyboard> keyboard_;
  MessageBoxes& boxes_;
  std::array<bool, kLockCount> told_{};
};

}  // namespace tindrel
