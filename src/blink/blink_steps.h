#pragma once

#include <functional>

#include "ports/locks.h"

namespace tindrel {

// The steps of blinking one lock, in the order of one tick, then the two of
// putting it back.
enum class BlinkStep {
  kChosenTest,  // the lock blinks
  kCountDown,   // one tick less to wait
  kDueTest,     // no tick left
  kToggle,
  kReload,      // the ticks until the next toggle
  kPause,       // after the toggle
  kRestoreGap,  // before the lock is put back
  kPutBack,
};

// How each step of a run is carried out: the window reports a failing step
// and goes on, tindrel-blink lets it end the run.
class BlinkSteps {
 public:
  virtual ~BlinkSteps() = default;

  virtual void Run(Lock lock, BlinkStep step, const std::function<void()>& statement) = 0;
  // The test's result; true where a failing test is reported and the run
  // goes on.
  virtual bool Test(Lock lock, BlinkStep step, const std::function<bool()>& test) = 0;
};

// Every step as it is: a failure ends the run.
class PlainSteps : public BlinkSteps {
 public:
  void Run(Lock, BlinkStep, const std::function<void()>& statement) override { statement(); }
  bool Test(Lock, BlinkStep, const std::function<bool()>& test) override { return test(); }
};

}  // namespace tindrel
