#pragma once

#include <cstdint>

#include "ports/keyboard.h"

namespace tindrel {

// The lock-key driver: reads a lock's state and changes it by pressing and
// releasing its key, as the user would.
class ModKeys {
 public:
  explicit ModKeys(Keyboard& keyboard) : keyboard_(keyboard) {}

  bool IsLockOn(int32_t code);
  // Toggles the lock only when its state differs from the wanted one.
  void SetLock(bool wanted, int32_t code);
  void ToggleLock(int32_t code);
  void SendKey(int32_t code, uint32_t flags);

 private:
  Keyboard& keyboard_;
};

}  // namespace tindrel
