#include "posix/local_clock.h"

#include <gtest/gtest.h>

#include <QTime>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "scoped_environment.h"

namespace tindrel {
namespace {

using testing::ScopedEnvironment;

// The clock reads what QTime::currentTime() reads, also right after the time zone changes (here
// through TZ, which glibc looks up the same way as /etc/localtime). The clock reads first: Qt's
// look at the zone would update it for the whole process.
TEST(LocalClock, ReadsAsQtAcrossZoneChanges) {
  LocalClock clock;
  for (const std::string zone :
       {"UTC0", "<+05>-5", "<-0330>3:30", "CET-1CEST,M3.5.0,M10.5.0/3", "UTC0"}) {
    SCOPED_TRACE(zone);
    ScopedEnvironment tz("TZ", zone);
    // Past the clock's interval between two looks at the zone.
    std::this_thread::sleep_for(LocalClock::kZoneLookInterval + std::chrono::milliseconds(1));
    for (int attempt = 0;; ++attempt) {
      const float reading = clock.SecondsSinceMidnight();
      const double qt = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
      if (qt < reading - 1 && attempt < 3) continue;  // midnight fell in between
      EXPECT_NEAR(reading, qt, 0.1);
      break;
    }
  }
}

// The clock tells when a reading comes: sleeping that long brings it, and
// the time told is no more than the steps up to it. The reading asked for
// is two steps of the float past the one now.
TEST(LocalClock, SaysWhenAReadingComes) {
  LocalClock clock;
  constexpr float kUp = std::numeric_limits<float>::infinity();
  const float now = clock.SecondsSinceMidnight();
  const float asked = std::nextafter(std::nextafter(now, kUp), kUp);
  const std::optional<double> until = clock.SecondsUntilReading(asked);
  ASSERT_TRUE(until.has_value());
  EXPECT_GT(*until, 0);
  EXPECT_LE(*until, 3 * (double(asked) - now) / 2 + 0.002);
  std::this_thread::sleep_for(std::chrono::duration<double>(*until));
  const float then = clock.SecondsSinceMidnight();
  if (then < now) return;  // midnight fell in between
  EXPECT_GE(then, asked);
}

}  // namespace
}  // namespace tindrel
