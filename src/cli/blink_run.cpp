#include "cli/blink_run.h"

#include <array>
#include <optional>

#include "cli/blink_pump.h"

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

// Every lock that can be put back is, before the first that cannot is told.
void PutBack(ModKeys& keys, const AllLockStates& atStart) {
  std::optional<LockNotRestored> failure;
  for (const KeyboardLock& lock : kKeyboardLocks) {
    try {
      keys.RestoreLock(atStart[static_cast<size_t>(lock.lock)], lock.virtualKey);
    } catch (const LockNotRestored& notRestored) {
      if (!failure) failure = notRestored;
    }
  }
  if (failure) throw *failure;
}

}  // namespace

std::optional<int> BlinkLocks(ModKeys& keys, CooperativeWait& wait, const BlinkOptions& options) {
  AllLockStates found{};
  for (const KeyboardLock& lock : kKeyboardLocks) found[static_cast<size_t>(lock.lock)] = keys.IsLockOn(lock.virtualKey);
  // Another run on these lights may have changed them already.
  const AllLockStates atStart = keys.JoinBlinkers(found);
  struct LeaveAtTheEnd {
    ModKeys& keys;
    ~LeaveAtTheEnd() { keys.LeaveBlinkers(); }
  } leaveAtTheEnd{keys};

  std::optional<int> stopRequest;
  try {
    BlinkUntilEnd(keys, wait, options);
  } catch (const RunEnded& ended) {
    stopRequest = ended.stopRequest;
  }

  if (!options.keep) PutBack(keys, atStart);
  return stopRequest;
}

}  // namespace tindrel
