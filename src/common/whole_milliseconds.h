#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace tindrel {

// The sleep of an event pump in whole milliseconds: rounded up, at least 1,
// at most what an int holds (24 days; the waits never ask an hour).
inline int WholeMilliseconds(double seconds) {
  constexpr double kLongest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, kLongest));
}

}  // namespace tindrel
