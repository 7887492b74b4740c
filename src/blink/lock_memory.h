#pragma once

#include <array>
#include <cstdint>

#include "ports/keyboard.h"

namespace tindrel {

// What a blinking run keeps of one lock from one step to the next.
struct LockMemory {
  bool onAtStart = false;  // recorded at the start, put back at the end
  int32_t ticksLeft = 0;   // timer ticks until the lock is toggled again
};

// A blinking run's memory of the three locks, for the whole run.
class BlinkMemory {
 public:
  LockMemory& operator[](Lock lock) { return locks_[static_cast<size_t>(lock)]; }

  AllLockStates OnAtStart() const {
    AllLockStates states{};
    for (size_t i = 0; i < kLockCount; ++i) states[i] = locks_[i].onAtStart;
    return states;
  }
  void SetOnAtStart(const AllLockStates& states) {
    for (size_t i = 0; i < kLockCount; ++i) locks_[i].onAtStart = states[i];
  }

 private:
  std::array<LockMemory, kLockCount> locks_{};
};

}  // namespace tindrel
