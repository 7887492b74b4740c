// What the end-to-end test asks the X server directly:
//   x_probe caps                 prints 1 when Caps Lock is on, else 0
//   x_probe watch-caps SECONDS   prints "SECONDS-SINCE-START STATE" at the
//                                start and at every Caps Lock change
//   x_probe close WINDOW         asks the window to close, as a window
//                                manager's close button does

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool CapsLockOn(Display* display) {
  XkbStateRec state;
  XkbGetState(display, XkbUseCoreKbd, &state);
  return (state.locked_mods & LockMask) != 0;
}

int WatchCaps(Display* display, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  bool last = CapsLockOn(display);
  std::printf("0.000 %d\n", last);
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool now = CapsLockOn(display);
    if (now == last) continue;
    last = now;
    std::printf("%.3f %d\n", std::chrono::duration<double>(Clock::now() - start).count(), now);
    std::fflush(stdout);
  }
  return 0;
}

int Close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_probe: cannot open the display\n");
    return 2;
  }
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "caps" && argc == 2) return std::printf("%d\n", CapsLockOn(display)) < 0;
  if (command == "watch-caps" && argc == 3) return WatchCaps(display, std::atof(argv[2]));
  if (command == "close" && argc == 3)
    return Close(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  std::fprintf(stderr, "usage: x_probe caps | watch-caps SECONDS | close WINDOW\n");
  return 2;
}
