#include "qt/qt_clock.h"

#include <time.h>

#include <cstdint>

namespace tindrel {

namespace {

// A zone changed within this span of the last look is a race either way.
constexpr std::chrono::milliseconds kZoneLookInterval{1};

}  // namespace

float QtClock::SecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto steadyNow = std::chrono::steady_clock::now();
  if (!zoneLookedUp_ || steadyNow - *zoneLookedUp_ >= kZoneLookInterval) {
    tzset();
    zoneLookedUp_ = steadyNow;
  }
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second (only zones that count them have one) reads as 59 and
  // stays below a day.
  const int64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + (local.tm_sec < 60 ? local.tm_sec : 59);
  const int64_t milliseconds = seconds * 1000 + now.tv_nsec / 1000000;
  return static_cast<float>(milliseconds / 1000.0);
}

}  // namespace tindrel
