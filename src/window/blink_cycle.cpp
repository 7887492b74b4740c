/*
 * Runs one blink tick with errors trapped under the timer handler's name. A trapped failure stops
 * blinking, and an unavailable keyboard stops it with that failure as the reason.
 */
#include "window/blink_cycle.h"

#include "blink/blink_rhythm.h"
#include "window/report_lines.h"
#include "window/trapped_steps.h"

namespace tindrel {

void BlinkCycle::Timer1_Timer() {
  try {
    ErrorTrap trap(parts_.boxes, kTimerTickHandler, [this] { startStop_.StopAfterFailure(); });
    TrappedSteps steps(trap);
    BlinkTick({parts_.keys, parts_.wait, parts_.memory, parts_.model, steps});
  } catch (const KeyboardUnavailable& failure) {
    startStop_.StopBecause(failure);
  }
}

}  // namespace tindrel
