#pragma once

#include "cli/stop_requests.h"

namespace tindrel {

// Ctrl+C, Ctrl+Break and the closing of the console (or a log-off or
// shut-down) as stop requests. Ctrl+C and Ctrl+Break are held for the
// waits; a close is held until this object is gone, that is until the
// locks are restored, for Windows ends the process as soon as its handler
// returns. Once the object is gone, Ctrl+C ends the process as usual.
class ConsoleStopRequests final : public StopRequests {
 public:
  ConsoleStopRequests();
  ~ConsoleStopRequests() override;
  ConsoleStopRequests(const ConsoleStopRequests&) = delete;
  ConsoleStopRequests& operator=(const ConsoleStopRequests&) = delete;

  std::optional<int> WaitForStop(double seconds) override;
};

// The exit code of a console program ended by Ctrl+C.
inline constexpr unsigned int kControlCExitCode = 0xC000013A;

}  // namespace tindrel
