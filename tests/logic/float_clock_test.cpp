#include "common/float_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tindrel {
namespace {

// What a clock counting whole ticks reads at a moment.
float ReadingAt(double moment, double ticksPerSecond) {
  return static_cast<float>(std::round(moment * ticksPerSecond) / ticksPerSecond);
}

// At the moment given the clock reads the reading, and a tick before it
// did not yet: across the float's steps of the day (1/1024 s before 2:16,
// 1/128 s after 18:12), for the window's millisecond clock and a
// nanosecond one, also where a tick falls right between two floats.
TEST(FirstMomentReading, IsTheFirstTickThatReadsTheReading) {
  constexpr float kUp = std::numeric_limits<float>::infinity();
  for (const double ticksPerSecond : {1e3, 1e9}) {
    for (const float reading :
         {0.75f, 5000.123f, 36000.125f, 65536.0f, std::nextafter(70000.0f, kUp), 86399.99f}) {
      SCOPED_TRACE(::testing::Message()
                   << ticksPerSecond << " ticks a second, reading " << reading);
      const double moment = FirstMomentReading(reading, ticksPerSecond);
      EXPECT_GE(ReadingAt(moment, ticksPerSecond), reading);
      EXPECT_LT(ReadingAt(moment - 1 / ticksPerSecond, ticksPerSecond), reading);
    }
  }
}

}  // namespace
}  // namespace tindrel
