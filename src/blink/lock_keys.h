#pragma once

#include <stdexcept>

#include "ports/keyboard.h"

namespace tindrel {

// A lock that had to be put back and that nothing could change.
class LockNotRestored : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One half of a key press: the key goes down, or comes up.
enum class KeyStroke { Down, Up };

// The lock-key driver: reads a lock's state and changes it by pressing and
// releasing its key, as the user would.
class LockKeys {
 public:
  explicit LockKeys(Keyboard& keyboard) : keyboard_(keyboard) {}

  bool IsLockOn(Lock lock) { return keyboard_.IsOn(lock); }
  // IsLockOn of each of the three locks.
  AllLockStates AllLocksOn() { return keyboard_.ReadAll(); }
  // Toggles the lock only when its state differs from the wanted one.
  void SetLock(bool wanted, Lock lock);
  // SetLock for putting a lock back as it was: a lock whose key has left
  // the keyboard map since is set without it where the keyboard can, and
  // LockNotRestored is thrown where it cannot.
  void RestoreLock(bool wanted, Lock lock);
  void ToggleLock(Lock lock);
  // The states a blinking run that found the locks so is to put back, and
  // its leaving once they are back (Keyboard::JoinBlinkers).
  AllLockStates JoinBlinkers(const AllLockStates& now) { return keyboard_.JoinBlinkers(now); }
  void LeaveBlinkers() { keyboard_.LeaveBlinkers(); }
  void SendKey(Lock lock, KeyStroke stroke);

 private:
  Keyboard& keyboard_;
};

}  // namespace tindrel
