// What the end-to-end test asks the X server directly:
//   x_probe LOCK                 prints 1 when the lock's light is on, else 0
//   x_probe watch-LOCK SECONDS   prints "SECONDS-SINCE-START STATE" at the
//                                start and at every change of the light
//     (LOCK: caps, num or scroll)
//   x_probe close WINDOW         asks the window to close, as a window
//                                manager's close button does
//   x_probe clients PID          prints how many connections to the server
//                                the process PID has (X-Resource extension)

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Light {
  const char* lock;       // as the commands name it
  const char* indicator;  // the XKB indicator
};
const Light kLights[] = {{"caps", "Caps Lock"}, {"num", "Num Lock"}, {"scroll", "Scroll Lock"}};

const Light* LightNamed(const std::string& lock) {
  for (const Light& light : kLights) {
    if (lock == light.lock) return &light;
  }
  return nullptr;
}

bool LightOn(Display* display, const Light& light) {
  int index = 0;
  Bool on = False, real = False;
  XkbIndicatorMapRec map{};
  XkbGetNamedIndicator(display, XInternAtom(display, light.indicator, False), &index, &on, &map,
                       &real);
  return on != False;
}

int Watch(Display* display, const Light& light, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  bool last = LightOn(display, light);
  std::printf("0.000 %d\n", last);
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool now = LightOn(display, light);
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

int Clients(Display* display, long pid) {
  XResClientIdSpec everyClient{None, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  if (XResQueryClientIds(display, 1, &everyClient, &count, &ids) != Success) {
    std::fprintf(stderr, "x_probe: the server cannot tell its clients\n");
    return 2;
  }
  int ofProcess = 0;
  for (long i = 0; i < count; ++i) {
    if (XResGetClientPid(&ids[i]) == pid) ++ofProcess;
  }
  XResClientIdsDestroy(count, ids);
  std::printf("%d\n", ofProcess);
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
  if (const Light* light = LightNamed(command); light != nullptr && argc == 2)
    return std::printf("%d\n", LightOn(display, *light)) < 0;
  if (command.starts_with("watch-") && argc == 3) {
    if (const Light* light = LightNamed(command.substr(6)))
      return Watch(display, *light, std::atof(argv[2]));
  }
  if (command == "close" && argc == 3)
    return Close(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  if (command == "clients" && argc == 3) return Clients(display, std::atol(argv[2]));
  std::fprintf(stderr, "usage: x_probe LOCK | watch-LOCK SECONDS | close WINDOW | clients PID\n");
  return 2;
}
