#include "common/float_clock.h"

#include <cmath>
#include <limits>

namespace tindrel {

double FirstMomentReading(float reading, double ticksPerSecond) {
  // A time rounds to the reading from about the middle between the float
  // below it and the reading on; counted from a tick before that, the
  // clock's own conversion tells which tick is the first.
  const float below = std::nextafter(reading, -std::numeric_limits<float>::infinity());
  const double middle = (double(below) + double(reading)) / 2;
  double ticks = std::floor(middle * ticksPerSecond) - 1;
  while (static_cast<float>(ticks / ticksPerSecond) < reading) ++ticks;
  return ticks / ticksPerSecond;
}

}  // namespace tindrel
