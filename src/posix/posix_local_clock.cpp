/*
 * Reads LocalTimeOfDay::Now on every call, at nanosecond resolution, with no zone lookup of its
 * own.
 */
#include "posix/posix_local_clock.h"

#include <time.h>

#include "common/float_clock.h"

namespace tindrel {

namespace {

constexpr double kNanosecondsPerSecond = 1e9;

}  // namespace

LocalTimeOfDay LocalTimeOfDay::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_hour * 3600 + local.tm_min * 60 + (local.tm_sec < 60 ? local.tm_sec : 59), now.tv_nsec};
}

// Between 65536 and 86400 seconds a float steps by 2^-7, about 8 milliseconds, so afternoon
// readings come coarser.
float PosixLocalClock::SecondsSinceMidnight() { return static_cast<float>(LocalTimeOfDay::Now().InSeconds()); }

std::optional<double> PosixLocalClock::SecondsUntilReading(float reading) {
  return FirstMomentReading(reading, kNanosecondsPerSecond) - LocalTimeOfDay::Now().InSeconds();
}

}  // namespace tindrel
