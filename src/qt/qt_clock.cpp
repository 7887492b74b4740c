#include "qt/qt_clock.h"

#include <time.h>

#include "common/float_clock.h"

namespace tindrel {

namespace {

// A zone changed within this span of the last look is a race either way.
constexpr std::chrono::milliseconds kZoneLookInterval{1};

constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

LocalTimeOfDay QtClock::Now() {
  const auto steadyNow = std::chrono::steady_clock::now();
  if (!zoneLookedUp_ || steadyNow - *zoneLookedUp_ >= kZoneLookInterval) {
    tzset();
    zoneLookedUp_ = steadyNow;
  }
  return LocalTimeOfDay::Now();
}

float QtClock::SecondsSinceMidnight() {
  const LocalTimeOfDay now = Now();
  return static_cast<float>((now.seconds * 1000 + now.nanoseconds / 1000000) / 1000.0);
}

std::optional<double> QtClock::SecondsUntilReading(float reading) {
  return FirstMomentReading(reading, kMillisecondsPerSecond) - Now().InSeconds();
}

}  // namespace tindrel
