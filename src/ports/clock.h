#pragma once

#include <optional>

namespace tindrel {

// The clock starts again every day: no wait measures more than this.
inline constexpr double kSecondsPerDay = 86400.0;

// Local time of day in seconds since midnight, as the 32-bit float the wait
// measures with: from 65536 s (18:12:16) on its step is 1/128 s.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual float SecondsSinceMidnight() = 0;
  // The real seconds from now until SecondsSinceMidnight() gives the
  // reading or more (0 or less once it does), for a clock that knows the
  // time finer than its reading; nothing for one that does not.
  virtual std::optional<double> SecondsUntilReading(float /*reading*/) { return std::nullopt; }
};

}  // namespace tindrel
