/*
 * Keeps an optional deadline set from the run length when the pump is made. Each PumpEvents waits
 * for a stop request for no longer than the caller's maximum and the time left. It ends the run by
 * throwing RunEnded: with the request's code when one comes, with none when the deadline has
 * passed before or after the wait.
 */
#include "cli/blink_pump.h"

#include <algorithm>
#include <limits>

namespace tindrel {

BlinkPump::BlinkPump(StopRequests& stops, std::optional<double> runSeconds) : stops_(stops) {
  if (!runSeconds) return;
  // A run too long for the clock's range simply never times out.
  const std::chrono::duration<double> span(*runSeconds);
  // Comparing against the room left before max() keeps the addition below from overflowing.
  if (span < SteadyClock::time_point::max() - SteadyClock::now()) {
    end_ = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(span);
  }
}

double BlinkPump::SecondsLeft() const {
  if (!end_) return std::numeric_limits<double>::infinity();
  return std::chrono::duration<double>(*end_ - SteadyClock::now()).count();
}

void BlinkPump::PumpEvents(double maxWaitSeconds) {
  const double left = SecondsLeft();
  if (left <= 0) throw RunEnded{};
  if (const std::optional<int> request =
          stops_.WaitForStop(std::min(std::max(maxWaitSeconds, 0.0), left))) {
    throw RunEnded{request};
  }
  // A wait that used up the last of the time ends the run now, not at the next pump.
  if (SecondsLeft() <= 0) throw RunEnded{};
}

}  // namespace tindrel
