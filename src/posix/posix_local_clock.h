#pragma once

#include <cstdint>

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

// The local time of day from the system's real-time clock.
class PosixLocalClock : public Clock {
 public:
  float SecondsSinceMidnight() override;
  std::optional<double> SecondsUntilReading(float reading) override;
};

}  // namespace tindrel
