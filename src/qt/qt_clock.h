#pragma once

#include <QTime>

#include "ports/clock.h"

namespace tindrel {

// The local time of day, to the millisecond.
class QtClock : public Clock {
 public:
  float SecondsSinceMidnight() override {
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
  }
};

}  // namespace tindrel
