/*
 * Reads the local wall-clock time as seconds since local midnight.
 */
#include "win32/local_clock.h"

#include <windows.h>

namespace tindrel {

float LocalClock::SecondsSinceMidnight() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // For example, 14:30:05.250 gives 50400 + 1800 + 5 + 0.25 = 52205.25.
  const double seconds =
      now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
  return static_cast<float>(seconds);
}

}  // namespace tindrel
