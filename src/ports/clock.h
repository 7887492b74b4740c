#pragma once

namespace tindrel {

// Local time of day in seconds since midnight, as the 32-bit float the wait
// has always measured with: from 65536 s (18:12:16) on its step is 1/128 s.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual float SecondsSinceMidnight() = 0;
};

}  // namespace tindrel
