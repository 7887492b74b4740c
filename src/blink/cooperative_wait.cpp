#include "blink/cooperative_wait.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tindrel {

namespace {

// The longest sleep between two looks at the clock: a sleep of a whole day
// would find the same reading again and could not tell that midnight passed.
constexpr double kLongestSleep = 3600.0;

// Half a step of the float clock at the reading: the reading lags the real
// time by up to that much, and sleeping less while it catches up would spin.
// A whole step would overshoot the pause by as much again.
double HalfStep(float reading) {
  return (double(std::nextafter(reading, std::numeric_limits<float>::infinity())) - reading) / 2;
}

// The time left until the reading reaches the end of the pause, but at
// least half a step of the clock.
double TimeLeft(float start, double pause, float reading) {
  const double left = reading >= start ? pause - (double(reading) - start)
                                       : pause - (kSecondsPerDay - start) - reading;
  return std::max(left, HalfStep(reading));
}

// The first reading at which the pause has elapsed, as the wait tests it.
float EndReading(float start, double pause) {
  constexpr float kUp = std::numeric_limits<float>::infinity();
  float end = static_cast<float>(start + pause);
  while (double(end) - start < pause) end = std::nextafter(end, kUp);
  while (double(std::nextafter(end, -kUp)) - start >= pause) end = std::nextafter(end, -kUp);
  return end;
}

}  // namespace

// Where the clock tells when its reading comes, the wait sleeps until the
// reading that ends the pause: one wakeup, however many steps its readings
// lag behind.
double CooperativeWait::SleepBefore(float start, double pause, float reading) {
  if (reading >= start && double(start) + pause < kSecondsPerDay) {
    const std::optional<double> until = clock_.SecondsUntilReading(EndReading(start, pause));
    if (until && *until > 0) return std::min(*until, kLongestSleep);
  }
  return std::min(TimeLeft(start, pause, reading), kLongestSleep);
}

void CooperativeWait::WaitSeconds(double pause) {
  const float start = clock_.SecondsSinceMidnight();
  const unsigned endingsAtStart = endings_;
  if (pause >= kSecondsPerDay) return WaitUntilMidnight(start, endingsAtStart);
  for (;;) {
    const bool shortOfPause = clock_.SecondsSinceMidnight() - double(start) < pause;
    const bool pastMidnight = clock_.SecondsSinceMidnight() < start;
    const float reading = clock_.SecondsSinceMidnight();
    const bool carriedEndReached = reading >= pause - (kSecondsPerDay - start);
    if (!shortOfPause || (pastMidnight && carriedEndReached) || endings_ != endingsAtStart) return;
    pump_.PumpEvents(SleepBefore(start, pause, reading));
  }
}

void CooperativeWait::WaitUntilMidnight(float start, unsigned endingsAtStart) {
  // Midnight has passed when the reading falls back below the one before
  // (as it does when the clock is set back, too).
  for (float last = start;;) {
    const float reading = clock_.SecondsSinceMidnight();
    if (reading < last || endings_ != endingsAtStart) return;
    last = reading;
    pump_.PumpEvents(std::clamp(kSecondsPerDay - reading, HalfStep(reading), kLongestSleep));
  }
}

}  // namespace tindrel
