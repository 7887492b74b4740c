#pragma once

#include "ports/clock.h"

namespace tindrel {

// The local time of day from GetLocalTime.
class LocalClock : public Clock {
 public:
  float SecondsSinceMidnight() override;
};

}  // namespace tindrel
