#pragma once

#include <array>
#include <cstdint>

#include "window/lock_rows.h"

namespace tindrel {

// What the engine keeps of one lock from one click or tick to the next.
struct LockMemory {
  bool onAtStart = false;  // recorded at Start, put back at Stop
  int32_t ticksLeft = 0;   // timer ticks until the lock is toggled again
};

// The engine's memory of the three locks, for the whole run.
class BlinkMemory {
 public:
  LockMemory& operator[](Lock lock) { return locks_[static_cast<size_t>(lock)]; }
  LockMemory& operator[](const LockRow& row) { return (*this)[row.lock]; }

 private:
  std::array<LockMemory, kLockCount> locks_{};
};

}  // namespace tindrel
