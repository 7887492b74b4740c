#pragma once

#include <cstdint>

namespace tindrel {

// The tick of Timer1 while blinking, which each lock's countdown counts and
// tindrel-blink's rounds follow too.
inline constexpr int32_t kTickMilliseconds = 10;
inline constexpr double kTickSeconds = kTickMilliseconds / 1000.0;

}  // namespace tindrel
