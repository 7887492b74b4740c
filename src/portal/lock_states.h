#pragma once

#include <filesystem>
#include <map>

#include "portal/lock_keys.h"

namespace tindrel {

// The lock states as the program believes them where the desktop cannot be
// asked. A lock's state is first taken from the keyboards' LEDs (any LED of
// that lock lit means on; no such LED means off) and then flipped on every
// toggle sent, so a lock toggled an even number of times is back where it
// started even when nothing can be read.
class LockStates {
 public:
  explicit LockStates(std::filesystem::path ledFolder = "/sys/class/leds")
      : ledFolder_(std::move(ledFolder)) {}

  bool IsOn(const LockKey& key);
  void Flip(const LockKey& key);

 private:
  bool AnyLedLit(const LockKey& key) const;

  std::filesystem::path ledFolder_;
  std::map<int32_t, bool> states_;  // by virtual key; absent until first needed
};

}  // namespace tindrel
