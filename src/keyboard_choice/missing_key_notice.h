#pragma once

#include <map>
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

  int16_t GetKeyState(int32_t virtualKey) override { return keyboard_->GetKeyState(virtualKey); }
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override {
    return keyboard_->MapVirtualKeyA(code, mapType);
  }
  uint32_t SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t recordSize) override;
  bool HasKey(int32_t virtualKey) override { return keyboard_->HasKey(virtualKey); }
  bool CanReadLock(int32_t virtualKey) override { return keyboard_->CanReadLock(virtualKey); }
  bool SetLockWithoutKey(int32_t virtualKey, bool on) override {
    return keyboard_->SetLockWithoutKey(virtualKey, on);
  }
  AllLockStates JoinBlinkers(const AllLockStates& now) override { return keyboard_->JoinBlinkers(now); }
  void LeaveBlinkers() override { keyboard_->LeaveBlinkers(); }

 private:
  void TellIfMissing(int32_t virtualKey);

  std::unique_ptr<Keyboard> keyboard_;
  MessageBoxes& boxes_;
  std::map<int32_t, bool> told_;  // by virtual-key code
};

}  // namespace tindrel
