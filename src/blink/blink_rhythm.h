#pragma once

#include <optional>

#include "blink/blink_model.h"
#include "blink/blink_steps.h"
#include "blink/cooperative_wait.h"
#include "blink/lock_memory.h"
#include "blink/lock_keys.h"

namespace tindrel {

// What the window's blinking and tindrel-blink's both work with.
struct BlinkRun {
  LockKeys& keys;
  CooperativeWait& wait;
  BlinkMemory& memory;
  BlinkModel& model;
  BlinkSteps& steps;
};

// One timer tick of blinking: for each lock in turn that the model blinks,
// its countdown goes one tick down; a lock that is due is toggled, its
// countdown reloaded, and the run pauses after it. Ends at once when the
// model says the run has ended.
void BlinkTick(const BlinkRun& run);

// The countdown a lock starts with, or is reloaded with after each toggle.
void LoadCountdown(const BlinkRun& run, Lock lock);

// Puts each lock back as the run found it, in turn, each after a gap where
// one is given (each gap runs the pending events, so that each lock is read
// after the keys sent before have come through).
void PutLocksBack(const BlinkRun& run, std::optional<double> gapSeconds);

}  // namespace tindrel
