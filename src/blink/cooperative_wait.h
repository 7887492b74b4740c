#pragma once

#include "ports/clock.h"
#include "ports/event_pump.h"

namespace tindrel {

// The one pause of the engine: waits on the time-of-day clock while the
// window's events keep running, and sleeps while nothing happens.
class CooperativeWait {
 public:
  CooperativeWait(Clock& clock, EventPump& pump) : clock_(clock), pump_(pump) {}

  // Returns once the pause has elapsed, across midnight too. A pause of 0
  // or less returns at once without running any event; one of a day or
  // more ends at the next midnight, since the clock cannot measure it.
  void WaitSeconds(double pause);

  // Ends every pause under way at its next look at the clock: blinking has
  // stopped, and they have nothing left to wait for.
  void EndPausesUnderWay() { ++endings_; }

 private:
  // How long to sleep before looking at the clock again.
  double SleepBefore(float start, double pause, float reading);
  void WaitUntilMidnight(float start, unsigned endingsAtStart);

  Clock& clock_;
  EventPump& pump_;
  unsigned endings_ = 0;
};

}  // namespace tindrel
