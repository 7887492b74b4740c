#include "blink/cooperative_wait.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tindrel {

namespace {

// The time left until the reading reaches the end of the pause, but at least
// half a step of the float clock: the reading lags the real time by up to
// that much, and sleeping less while it catches up would spin. A whole step
// would overshoot the pause by as much again.
double TimeLeft(float start, double pause, float reading) {
  const double left = reading >= start ? pause - (double(reading) - start)
                                       : pause - (kSecondsPerDay - start) - reading;
  const double step =
      double(std::nextafter(reading, std::numeric_limits<float>::infinity())) - reading;
  return std::max(left, step / 2);
}

}  // namespace

void CooperativeWait::WaitSeconds(double pause) {
  const float start = clock_.SecondsSinceMidnight();
  if (pause >= kSecondsPerDay) pause = kSecondsPerDay - start;
  for (;;) {
    const bool shortOfPause = clock_.SecondsSinceMidnight() - double(start) < pause;
    const bool pastMidnight = clock_.SecondsSinceMidnight() < start;
    const float reading = clock_.SecondsSinceMidnight();
    const bool carriedEndReached = reading >= pause - (kSecondsPerDay - start);
    if (!shortOfPause || (pastMidnight && carriedEndReached)) return;
    pump_.PumpEvents(TimeLeft(start, pause, reading));
  }
}

}  // namespace tindrel
