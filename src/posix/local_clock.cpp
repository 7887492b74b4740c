/*
 * LocalClock::Now runs tzset at most once per kZoneLookInterval, timed on the steady clock, then
 * reads the time through LocalTimeOfDay::Now.
 */
#include "posix/local_clock.h"

#include <time.h>

#include "common/float_clock.h"

namespace tindrel {

namespace {

constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

LocalTimeOfDay LocalTimeOfDay::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_hour * 3600 + local.tm_min * 60 + (local.tm_sec < 60 ? local.tm_sec : 59),
          now.tv_nsec};
}

LocalTimeOfDay LocalClock::Now() {
  const auto steadyNow = std::chrono::steady_clock::now();
  // zoneLookedUp_ starts empty, so the first reading always looks the zone up.
  if (!zoneLookedUp_ || steadyNow - *zoneLookedUp_ >= kZoneLookInterval) {
    tzset();
    zoneLookedUp_ = steadyNow;
  }
  return LocalTimeOfDay::Now();
}

float LocalClock::SecondsSinceMidnight() {
  const LocalTimeOfDay now = Now();
  // Truncated to whole milliseconds: 3725 s and 123456789 ns give 3725123 ms, that is 3725.123.
  return static_cast<float>((now.seconds * 1000 + now.nanoseconds / 1000000) / 1000.0);
}

std::optional<double> LocalClock::SecondsUntilReading(float reading) {
  return FirstMomentReading(reading, kMillisecondsPerSecond) - Now().InSeconds();
}

}  // namespace tindrel
