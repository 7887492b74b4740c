#include "keyboard_choice/missing_key_notice.h"

namespace tindrel {

uint32_t MissingKeyNotice::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t recordSize) {
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    if (record.type == kInputKeyboard && (record.dwFlags & kKeyEventKeyUp) == 0) TellIfMissing(record.wVk);
  }
  return keyboard_->SendInput(count, inputs, recordSize);
}

void MissingKeyNotice::TellIfMissing(int32_t virtualKey) {
  if (LockKeyName(virtualKey).empty()) return;
  bool& told = told_[virtualKey];
  if (keyboard_->HasKey(virtualKey)) {
    told = false;
    return;
  }
  if (told) return;
  // Marked before the box, whose wait runs other handlers that may press
  // the same key.
  told = true;
  boxes_.Show(NoKeyInMapText(virtualKey), std::nullopt, kMbOk | kMbIconExclamation);
}

}  // namespace tindrel
