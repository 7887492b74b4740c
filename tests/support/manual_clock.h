#pragma once

#include <cmath>

#include "ports/clock.h"

namespace tindrel::testing {

// A clock that moves only when told. Elapsed() is the time since the clock
// was made; the reading is the time of day, falling back to 0 at midnight.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double timeOfDay = 36000.0) : startOfDay_(timeOfDay) {}

  float SecondsSinceMidnight() override { return static_cast<float>(TimeOfDay()); }
  // The exact time of day the reading rounds.
  double TimeOfDay() const { return std::fmod(startOfDay_ + elapsed_, 86400.0); }

  void Advance(double seconds) { elapsed_ += seconds; }
  double Elapsed() const { return elapsed_; }
  // Sets the system clock: the time of day jumps, elapsed time does not.
  void SetTimeOfDay(double timeOfDay) { startOfDay_ = timeOfDay - elapsed_; }

 private:
  double startOfDay_;
  double elapsed_ = 0;
};

}  // namespace tindrel::testing
