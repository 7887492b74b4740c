#pragma once

#include <cstdint>
#include <stdexcept>

#include "ports/keyboard.h"

namespace tindrel {

// A lock that had to be put back and that nothing could change.
class LockNotRestored : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lock-key driver: reads a lock's state and changes it by pressing and
// releasing its key, as the user would.
class ModKeys {
 public:
  explicit ModKeys(Keyboard& keyboard) : keyboard_(keyboard) {}

  bool IsLockOn(int32_t code);
  // IsLockOn of each of the three locks.
  AllLockStates AllLocksOn() { return keyboard_.AllLocksOn(); }
  // Toggles the lock only when its state differs from the wanted one.
  void SetLock(bool wanted, int32_t code);
  // SetLock for putting a lock back as it was: a lock whose key has left
  // the keyboard map since is set without it where the keyboard can, and
  // LockNotRestored is thrown where it cannot.
  void RestoreLock(bool wanted, int32_t code);
  void ToggleLock(int32_t code);
  // The states a blinking run that found the locks so is to put back, and
  // its leaving once they are back (Keyboard::JoinBlinkers).
  AllLockStates JoinBlinkers(const AllLockStates& now) { return keyboard_.JoinBlinkers(now); }
  void LeaveBlinkers() { keyboard_.LeaveBlinkers(); }
  void SendKey(int32_t code, uint32_t flags);

 private:
  Keyboard& keyboard_;
};

}  // namespace tindrel
