#include "posix/posix_local_clock.h"

#include <time.h>

namespace tindrel {

float PosixLocalClock::SecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second reads as 60 and stays below a day.
  const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + (local.tm_sec < 60 ? local.tm_sec : 59);
  return static_cast<float>(seconds + now.tv_nsec / 1e9);
}

}  // namespace tindrel
