#pragma once

#include <signal.h>

#include "cli/stop_requests.h"

namespace tindrel {

// Every signal that would end the process, but for those of its own
// faults, as stop requests (INT, TERM, HUP, QUIT, USR1, ALRM...). They are
// blocked for the life of this object and taken only while waiting, so a
// signal never cuts a key press or the restore short; one that comes after
// the last wait stays pending and acts once the object is gone. A signal
// the process was started ignoring (nohup, a background job) stays ignored.
class SignalStopRequests final : public StopRequests {
 public:
  SignalStopRequests();
  ~SignalStopRequests() override;
  SignalStopRequests(const SignalStopRequests&) = delete;
  SignalStopRequests& operator=(const SignalStopRequests&) = delete;

  std::optional<int> WaitForStop(double seconds) override;

 private:
  sigset_t taken_;
  sigset_t previousMask_;
};

// Ends the process by the signal's default action, as if it had never been
// caught.
[[noreturn]] void EndBySignal(int signal);

}  // namespace tindrel
