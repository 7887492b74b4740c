#pragma once

#include <cstdint>

#include "ports/keyboard.h"

namespace tindrel {

// The lock-key driver and the engine's shared state: the lock states
// recorded at Start and the three tick countdowns.
class ModKeys {
 public:
  explicit ModKeys(Keyboard& keyboard) : keyboard_(keyboard) {}

  bool IsLockOn(int32_t code);
  // Toggles the lock only when its state differs from the wanted one.
  void SetLock(bool wanted, int32_t code);
  void ToggleLock(int32_t code);
  void SendKey(int32_t code, uint32_t flags);

  bool OrigCaps = false;
  bool OrigNum = false;
  bool OrigScroll = false;
  int32_t CapsTicks = 0;
  int32_t NumTicks = 0;
  int32_t ScrollTicks = 0;

 private:
  Keyboard& keyboard_;
};

}  // namespace tindrel
