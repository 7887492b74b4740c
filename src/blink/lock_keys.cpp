/*
 * Changes a lock by pressing and releasing its key, only when its state differs from the wanted
 * one.
 */
#include "blink/lock_keys.h"

namespace tindrel {

void LockKeys::SetLock(bool wanted, Lock lock) {
  if (IsLockOn(lock) == wanted) return;
  ToggleLock(lock);
}

void LockKeys::RestoreLock(bool wanted, Lock lock) {
  if (IsLockOn(lock) == wanted) return;
  if (keyboard_.HasKey(lock)) {
    ToggleLock(lock);
  } else if (!keyboard_.SetWithoutKey(lock, wanted)) {
    throw LockNotRestored(CannotPutBackText(lock));
  }
}

void LockKeys::ToggleLock(Lock lock) {
  SendKey(lock, KeyStroke::Down);
  SendKey(lock, KeyStroke::Up);
}

void LockKeys::SendKey(Lock lock, KeyStroke stroke) {
  if (stroke == KeyStroke::Down)
    keyboard_.Press(lock);
  else
    keyboard_.Release(lock);
}

}  // namespace tindrel
