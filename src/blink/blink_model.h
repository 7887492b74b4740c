#pragma once

#include "ports/locks.h"

namespace tindrel {

// How a run blinks, asked again at every step: a lock chosen or a pause
// changed mid-run counts at once.
class BlinkModel {
 public:
  virtual ~BlinkModel() = default;

  // The run has not been stopped (a stop handled inside a pause ends it).
  virtual bool Running() = 0;
  virtual bool Blinks(Lock lock) = 0;
  // Between two toggles of the lock.
  virtual double IntervalSeconds(Lock lock) = 0;
  // After each toggle of the lock.
  virtual double PauseSeconds(Lock lock) = 0;
};

}  // namespace tindrel
