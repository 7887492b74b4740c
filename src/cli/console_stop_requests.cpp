#include "cli/console_stop_requests.h"

#include <windows.h>

#include <atomic>
#include <cmath>

#include "ports/clock.h"

namespace tindrel {

namespace {

// The console calls its handlers on a thread of its own, and may do so
// after this object is gone; so the state lives as long as the process.
struct ConsoleState {
  HANDLE stopRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE restored = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> request{0};
  std::atomic<bool> watching{false};
};

ConsoleState& State() {
  static ConsoleState* const state = new ConsoleState;
  return *state;
}

// Windows allows a close handler some five seconds.
constexpr DWORD kLongestRestoreMs = 4500;

BOOL WINAPI OnConsoleControl(DWORD event) {
  ConsoleState& state = State();
  if (!state.watching) return FALSE;
  DWORD none = 0;
  state.request.compare_exchange_strong(none, event + 1);
  SetEvent(state.stopRequested);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  WaitForSingleObject(state.restored, kLongestRestoreMs);
  return TRUE;
}

}  // namespace

ConsoleStopRequests::ConsoleStopRequests() {
  State().watching = true;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

ConsoleStopRequests::~ConsoleStopRequests() {
  State().watching = false;
  SetEvent(State().restored);
}

std::optional<int> ConsoleStopRequests::WaitForStop(double seconds) {
  const double milliseconds = std::ceil(std::fmin(std::fmax(seconds, 0.0), kSecondsPerDay) * 1000);
  if (WaitForSingleObject(State().stopRequested, static_cast<DWORD>(milliseconds)) !=
      WAIT_OBJECT_0) {
    return std::nullopt;
  }
  return static_cast<int>(State().request.load() - 1);
}

}  // namespace tindrel
