// What the benchmarks hear from the X server of $DISPLAY. Each command
// prints "ready" once it listens, so that the caller can start what it
// measures only then.
//   x_events caps-changes COUNT SECONDS  prints "SERVER-MS CAPS MONOTONIC-SECONDS"
//       for each Caps Lock change the server reports (XKB state notify,
//       stamped with the server's own clock in ms, and with CLOCK_MONOTONIC
//       when it arrived here, as Python's time.monotonic), until COUNT
//       changes or SECONDS passed
//   x_events first-map SECONDS  prints "MONOTONIC-SECONDS WINDOW" when the
//       first top-level window is mapped (CLOCK_MONOTONIC, as Python's
//       time.monotonic), or nothing after SECONDS

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point DeadlineIn(double seconds) {
  return SteadyClock::now() +
         std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

double MonotonicSeconds() {
  return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
}

// Waits for the next event until the deadline; false when none came.
bool NextEvent(Display* display, SteadyClock::time_point deadline, XEvent& event) {
  while (XPending(display) == 0) {
    const auto left = deadline - SteadyClock::now();
    if (left <= SteadyClock::duration::zero()) return false;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
    timeval timeout{static_cast<time_t>(micros / 1000000),
                    static_cast<suseconds_t>(micros % 1000000)};
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    if (select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout) < 0)
      return false;
  }
  XNextEvent(display, &event);
  return true;
}

void SayReady(Display* display) {
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
}

int CapsChanges(Display* display, int count, double seconds) {
  int xkbEvent = 0;
  int xkbError = 0;
  int major = XkbMajorVersion;
  int minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, nullptr, &xkbEvent, &xkbError, &major, &minor)) {
    std::fprintf(stderr, "x_events: the server has no XKB\n");
    return 2;
  }
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask,
                        XkbModifierLockMask);
  XkbStateRec state;
  XkbGetState(display, XkbUseCoreKbd, &state);
  bool caps = (state.locked_mods & LockMask) != 0;
  SayReady(display);
  const auto deadline = DeadlineIn(seconds);
  XEvent event;
  for (int seen = 0; seen < count && NextEvent(display, deadline, event);) {
    if (event.type != xkbEvent) continue;
    const auto& notify = reinterpret_cast<const XkbStateNotifyEvent&>(event);
    if (notify.xkb_type != XkbStateNotify) continue;
    const bool now = (notify.locked_mods & LockMask) != 0;
    if (now == caps) continue;
    caps = now;
    ++seen;
    std::printf("%lu %d %.6f\n", static_cast<unsigned long>(notify.time), now, MonotonicSeconds());
    std::fflush(stdout);
  }
  return 0;
}

int FirstMap(Display* display, double seconds) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  SayReady(display);
  const auto deadline = DeadlineIn(seconds);
  XEvent event;
  while (NextEvent(display, deadline, event)) {
    if (event.type != MapNotify || event.xmap.override_redirect) continue;
    std::printf("%.6f 0x%lx\n", MonotonicSeconds(), static_cast<unsigned long>(event.xmap.window));
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_events: cannot open the display\n");
    return 2;
  }
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "caps-changes" && argc == 4)
    return CapsChanges(display, std::atoi(argv[2]), std::atof(argv[3]));
  if (command == "first-map" && argc == 3) return FirstMap(display, std::atof(argv[2]));
  std::fprintf(stderr, "usage: x_events caps-changes COUNT SECONDS | first-map SECONDS\n");
  return 2;
}
