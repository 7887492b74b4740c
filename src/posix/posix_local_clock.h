#pragma once

#include "ports/clock.h"

namespace tindrel {

// The local time of day from the system's real-time clock.
class PosixLocalClock : public Clock {
 public:
  float SecondsSinceMidnight() override;
};

}  // namespace tindrel
