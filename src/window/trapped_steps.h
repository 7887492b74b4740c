#pragma once

#include "blink/blink_steps.h"
#include "common/error_trap.h"

namespace tindrel {

// The blinking's steps as statements of a trapped handler: each at its own
// report line, a failure reported and the handler going on.
class TrappedSteps final : public BlinkSteps {
 public:
  explicit TrappedSteps(ErrorTrap& trap) : trap_(trap) {}

  void Run(Lock lock, BlinkStep step, const std::function<void()>& statement) override;
  bool Test(Lock lock, BlinkStep step, const std::function<bool()>& test) override;

 private:
  ErrorTrap& trap_;
};

}  // namespace tindrel
