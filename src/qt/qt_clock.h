#pragma once

#include <chrono>
#include <optional>

#include "ports/clock.h"
#include "posix/posix_local_clock.h"

namespace tindrel {

// The local time of day to the millisecond, read as QTime::currentTime()
// reads it, but without looking the time zone up for every reading: the
// wait reads the clock three times in a row, and each look is a stat of
// /etc/localtime. The zone is looked up at most once a millisecond, so a
// change of it shows as soon as it would through Qt.
class QtClock : public Clock {
 public:
  float SecondsSinceMidnight() override;
  std::optional<double> SecondsUntilReading(float reading) override;

 private:
  LocalTimeOfDay Now();

  std::optional<std::chrono::steady_clock::time_point> zoneLookedUp_;
};

}  // namespace tindrel
