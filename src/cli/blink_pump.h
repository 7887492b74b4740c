#pragma once

#include <chrono>
#include <optional>

#include "cli/stop_requests.h"
#include "ports/event_pump.h"

namespace tindrel {

// Thrown out of a pause when the run is over: a stop request came (its
// code), or the run's time was up (no code).
struct RunEnded {
  std::optional<int> stopRequest;
};

// The only events of a command-line run are its ends, so its pump sleeps
// until one comes and ends the run from inside the pause by throwing
// RunEnded.
class BlinkPump : public EventPump {
 public:
  // With runSeconds the run ends that long after the pump was made.
  BlinkPump(StopRequests& stops, std::optional<double> runSeconds);

  void PumpEvents(double maxWaitSeconds) override;

 private:
  using SteadyClock = std::chrono::steady_clock;

  double SecondsLeft() const;

  StopRequests& stops_;
  std::optional<SteadyClock::time_point> end_;
};

}  // namespace tindrel
