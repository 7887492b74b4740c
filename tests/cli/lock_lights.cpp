// The lock lights of the X server of $DISPLAY, read and set from outside
// tindrel-blink through XKB's named indicators and locked modifiers:
//   lock_lights get            prints "CAPS NUM SCROLL", each 0 or 1
//   lock_lights set C N S      switches each light to 0 or 1
//   lock_lights watch          prints "ready", then "NAME STATE SERVER-MS" for
//                              every change of a lock light (stamped with the
//                              server's clock), until killed

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

namespace {

const char* const kLights[] = {"Caps Lock", "Num Lock", "Scroll Lock"};

bool LightOn(Display* display, const char* name) {
  Bool on = False;
  XkbGetNamedIndicator(display, XInternAtom(display, name, False), nullptr, &on, nullptr, nullptr);
  return on != False;
}

unsigned int LightMask(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, False);
  XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
  XkbGetNames(display, XkbIndicatorNamesMask, keyboard);
  unsigned int mask = 0;
  for (int i = 0; i < XkbNumIndicators; ++i) {
    if (keyboard->names->indicators[i] == atom) mask = 1u << i;
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return mask;
}

int Get(Display* display) {
  std::printf("%d %d %d\n", LightOn(display, kLights[0]), LightOn(display, kLights[1]),
              LightOn(display, kLights[2]));
  return 0;
}

// Caps Lock and Num Lock by their locked modifiers, as their keys would;
// Scroll Lock, which stock keymaps bind to no modifier, by its light.
int Set(Display* display, char* states[]) {
  const unsigned int num = XkbKeysymToModifiers(display, XStringToKeysym("Num_Lock"));
  const unsigned int affected = LockMask | num;
  const unsigned int values = (states[0][0] == '1' ? LockMask : 0) | (states[1][0] == '1' ? num : 0);
  XkbLockModifiers(display, XkbUseCoreKbd, affected, values);
  XkbSetNamedIndicator(display, XInternAtom(display, kLights[2], False), True, states[2][0] == '1',
                       False, nullptr);
  XSync(display, False);
  return 0;
}

int Watch(Display* display) {
  int xkbEvent = 0;
  XkbQueryExtension(display, nullptr, &xkbEvent, nullptr, nullptr, nullptr);
  unsigned int masks[3];
  bool on[3];
  unsigned int watched = 0;
  for (int i = 0; i < 3; ++i) {
    masks[i] = LightMask(display, kLights[i]);
    on[i] = LightOn(display, kLights[i]);
    watched |= masks[i];
  }
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, watched, watched);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != xkbEvent) continue;
    const auto& notify = reinterpret_cast<const XkbIndicatorNotifyEvent&>(event);
    if (notify.xkb_type != XkbIndicatorStateNotify) continue;
    for (int i = 0; i < 3; ++i) {
      const bool now = (notify.state & masks[i]) != 0;
      if (now == on[i]) continue;
      on[i] = now;
      std::printf("%s %d %lu\n", kLights[i], now, static_cast<unsigned long>(notify.time));
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "lock_lights: cannot open the display\n");
    return 2;
  }
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "get" && argc == 2) return Get(display);
  if (command == "set" && argc == 5) return Set(display, argv + 2);
  if (command == "watch" && argc == 2) return Watch(display);
  std::fprintf(stderr, "usage: lock_lights get | set CAPS NUM SCROLL | watch\n");
  return 2;
}
