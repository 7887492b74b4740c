#pragma once

#include <optional>

namespace tindrel {

// Requests to stop blinking from outside the process: signals on POSIX
// systems, console control events on Windows. Requests that come while no
// one waits are kept for the next wait.
class StopRequests {
 public:
  virtual ~StopRequests() = default;

  // Sleeps until a request comes or the seconds have passed; the request's
  // code (the signal or the control event), or nothing when none came.
  virtual std::optional<int> WaitForStop(double seconds) = 0;
};

}  // namespace tindrel
