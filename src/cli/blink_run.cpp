#include "cli/blink_run.h"

#include <array>

#include "cli/blink_pump.h"
#include "cli/lock_choices.h"

namespace tindrel {

namespace {

void BlinkUntilEnd(ModKeys& keys, CooperativeWait& wait, const BlinkOptions& options) {
  // A blink is two toggles, one per round. The window's rhythm: the pause
  // after each toggle, one timer tick after each round.
  for (int64_t round = 0; !options.times || round < 2 * *options.times; ++round) {
    for (const int32_t lock : options.locks) {
      keys.ToggleLock(lock);
      wait.WaitSeconds(options.pauseSeconds);
    }
    wait.WaitSeconds(kTickSeconds);
  }
}

}  // namespace

std::optional<int> BlinkLocks(ModKeys& keys, CooperativeWait& wait, const BlinkOptions& options) {
  std::array<bool, kLockChoices.size()> atStart{};
  for (size_t i = 0; i < kLockChoices.size(); ++i) atStart[i] = keys.IsLockOn(kLockChoices[i].virtualKey);

  std::optional<int> stopRequest;
  try {
    BlinkUntilEnd(keys, wait, options);
  } catch (const RunEnded& ended) {
    stopRequest = ended.stopRequest;
  }

  if (!options.keep) {
    for (size_t i = 0; i < kLockChoices.size(); ++i) keys.SetLock(atStart[i], kLockChoices[i].virtualKey);
  }
  return stopRequest;
}

}  // namespace tindrel
