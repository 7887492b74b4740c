#pragma once

#include <optional>

#include "blink/cooperative_wait.h"
#include "blink/lock_keys.h"
#include "cli/blink_options.h"
#include "common/timer_tick.h"

namespace tindrel {

// Blinks the chosen locks until the run ends (its number of blinks, or the
// pump's RunEnded), then, unless told to keep them, puts all three locks
// back as they were at the start. Nothing waits during the restore, so no
// stop request can cut it short. Returns the stop request that ended the
// run, if one did; throws LockNotRestored, once the others are back, for a
// lock that could not be put back.
std::optional<int> BlinkLocks(LockKeys& keys, CooperativeWait& wait, const BlinkOptions& options);

}  // namespace tindrel
