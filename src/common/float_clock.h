#pragma once

namespace tindrel {

// The first moment, in seconds since midnight, at which a clock that counts
// the time of day in whole ticks and reads it as
// static_cast<float>(ticks / ticksPerSecond) reads `reading` or more.
double FirstMomentReading(float reading, double ticksPerSecond);

}  // namespace tindrel
