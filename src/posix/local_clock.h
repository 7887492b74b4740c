#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "ports/clock.h"

namespace tindrel {

// The local time of day now, to the nanosecond, from the system's
// real-time clock and the time zone last looked up. A leap second reads as
// 59, so the time stays below a day.
struct LocalTimeOfDay {
  int64_t seconds;
  long nanoseconds;
  static LocalTimeOfDay Now();
  double InSeconds() const { return double(seconds) + nanoseconds / 1e9; }
};

// The local time of day to the millisecond, read as QTime::currentTime()
// reads it, but without looking the time zone up for every reading: each
// look is a stat of /etc/localtime, whose path walk costs a tenth of the
// window's time while it blinks if taken every millisecond. The zone is
// looked up at most once a second, so a change of it shows within a
// second; the time itself is read at every reading.
class LocalClock : public Clock {
 public:
  static constexpr std::chrono::seconds kZoneLookInterval{1};

  float SecondsSinceMidnight() override;
  std::optional<double> SecondsUntilReading(float reading) override;

 private:
  LocalTimeOfDay Now();

  std::optional<std::chrono::steady_clock::time_point> zoneLookedUp_;
};

}  // namespace tindrel
