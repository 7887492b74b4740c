#include "cli/signal_stop_requests.h"

#include <errno.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "ports/clock.h"

namespace tindrel {

namespace {

// Every signal whose default action ends the process and that a process
// may catch, but for the ones that report a fault of its own (SEGV, BUS,
// FPE, ILL, TRAP, SYS, ABRT): after those its state cannot be trusted to
// restore anything. PIPE and XFSZ, blocked, turn a write to a closed pipe
// or past the size limit into an error that the write reports, and the
// signal, pending, into a stop at the next wait.
std::vector<int> EndingSignals() {
  std::vector<int> signals{SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
                           SIGTERM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

bool StartedIgnoring(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

SignalStopRequests::SignalStopRequests() {
  sigemptyset(&taken_);
  for (const int signal : EndingSignals()) {
    if (!StartedIgnoring(signal)) sigaddset(&taken_, signal);
  }
  pthread_sigmask(SIG_BLOCK, &taken_, &previousMask_);
}

SignalStopRequests::~SignalStopRequests() { pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr); }

std::optional<int> SignalStopRequests::WaitForStop(double seconds) {
  const double wait = std::fmin(std::fmax(seconds, 0.0), kSecondsPerDay);
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(wait);
  timeout.tv_nsec = static_cast<long>((wait - std::floor(wait)) * 1e9);
  const int signal = sigtimedwait(&taken_, nullptr, &timeout);
  // A timeout (EAGAIN) or another signal's handler (EINTR): the caller's
  // wait goes on and asks again.
  if (signal < 0) return std::nullopt;
  return signal;
}

void EndBySignal(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace tindrel
