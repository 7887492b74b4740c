#include "cli/blink_run.h"

#include <array>
#include <optional>

#include "cli/blink_pump.h"
#include "ports/clock.h"

namespace tindrel {

namespace {

void BlinkUntilEnd(ModKeys& keys, CooperativeWait& wait, const BlinkOptions& options) {
  // A blink is two toggles, one per round. The window's rhythm: the pause
  // after each toggle, one timer tick after each round. Nothing happens
  // between a round's last pause and its tick, so they are one wait (one
  // wakeup fewer), unless together they reach a day, which a wait cannot
  // measure.
  const double lastPause = options.pauseSeconds + kTickSeconds;
  const bool tickApart = options.locks.empty() || lastPause >= kSecondsPerDay;
  for (int64_t round = 0; !options.times || round < 2 * *options.times; ++round) {
    for (size_t i = 0; i < options.locks.size(); ++i) {
      keys.ToggleLock(options.locks[i]);
      wait.WaitSeconds(i + 1 < options.locks.size() || tickApart ? options.pauseSeconds : lastPause);
    }
    if (tickApart) wait.WaitSeconds(kTickSeconds);
  }
}

// Every lock that can be put back is, before the first that cannot is told.
void PutBack(ModKeys& keys, const AllLockStates& atStart) {
  std::optional<LockNotRestored> failure;
  for (const KeyboardLock& lock : kKeyboardLocks) {
    try {
      keys.RestoreLock(atStart[static_cast<size_t>(lock.lock)], lock.lock);
    } catch (const LockNotRestored& notRestored) {
      if (!failure) failure = notRestored;
    }
  }
  if (failure) throw *failure;
}

}  // namespace

std::optional<int> BlinkLocks(ModKeys& keys, CooperativeWait& wait, const BlinkOptions& options) {
  // Another run on these lights may have changed them already.
  const AllLockStates atStart = keys.JoinBlinkers(keys.AllLocksOn());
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
