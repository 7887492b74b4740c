#include "keyboard_choice/missing_key_notice.h"

namespace tindrel {

void MissingKeyNotice::Press(Lock lock) {
  TellIfMissing(lock);
  keyboard_->Press(lock);
}

void MissingKeyNotice::TellIfMissing(Lock lock) {
  bool& told = told_[static_cast<size_t>(lock)];
  if (keyboard_->HasKey(lock)) {
    told = false;
    return;
  }
  if (told) return;
  // Marked before the box, whose wait runs other handlers that may press
  // the same key.
  told = true;
  boxes_.Show(NoKeyInMapText(lock), std::nullopt, kMbOk | kMbIconExclamation);
}

}  // namespace tindrel
