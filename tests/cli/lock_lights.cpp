// The lock lights of the X server of $DISPLAY, read and set from outside
// tindrel-blink through XKB's named indicators and locked modifiers:
//   lock_lights get            prints "CAPS NUM SCROLL", each 0 or 1
//   lock_lights set C N S      switches each light to 0 or 1
//   lock_lights watch          prints "ready", then "NAME STATE SERVER-MS" for
//                              every change of a lock light (stamped with the
//                              server's clock), until killed
//   lock_lights watch-to-end   the same until its standard input ends; then
//                              the changes the server made before that, and
//                              "end"
//   lock_lights watch-locked   prints "ready", then "locked MASK" for every
//                              change of the locked modifiers, until killed
//   lock_lights maps           prints every indicator's name and map, one
//                              line each
//   lock_lights locked         prints the locked modifiers
//   lock_lights type           types "a" through XTest into a window of its
//                              own and prints the text the window gets

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <unistd.h>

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
  const unsigned int values =
      (states[0][0] == '1' ? LockMask : 0) | (states[1][0] == '1' ? num : 0);
  XkbLockModifiers(display, XkbUseCoreKbd, affected, values);
  XkbSetNamedIndicator(display, XInternAtom(display, kLights[2], False), True, states[2][0] == '1',
                       False, nullptr);
  XSync(display, False);
  return 0;
}

// Watches the lock lights; with untilInputEnds, ends when standard input
// does, after every change the server made before that.
int Watch(Display* display, bool untilInputEnds) {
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
  const auto printQueued = [&] {
    while (XPending(display) > 0) {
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
  };
  for (;;) {
    printQueued();
    pollfd ready[] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    poll(ready, untilInputEnds ? 2 : 1, -1);
    char byte;
    if (untilInputEnds && ready[1].revents != 0 && read(STDIN_FILENO, &byte, 1) <= 0) {
      // The server answers the round trip after every request that came
      // before it, and sends their events first.
      XSync(display, False);
      printQueued();
      std::printf("end\n");
      return 0;
    }
  }
}

int WatchLocked(Display* display) {
  int xkbEvent = 0;
  XkbQueryExtension(display, nullptr, &xkbEvent, nullptr, nullptr, nullptr);
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask,
                        XkbModifierLockMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != xkbEvent) continue;
    const auto& notify = reinterpret_cast<const XkbStateNotifyEvent&>(event);
    if (notify.xkb_type != XkbStateNotify || (notify.changed & XkbModifierLockMask) == 0) continue;
    std::printf("locked %u\n", notify.locked_mods);
    std::fflush(stdout);
  }
}

int Maps(Display* display) {
  XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
  XkbGetNames(display, XkbIndicatorNamesMask, keyboard);
  XkbGetIndicatorMap(display, XkbAllIndicatorsMask, keyboard);
  for (int i = 0; i < XkbNumIndicators; ++i) {
    const Atom name = keyboard->names->indicators[i];
    char* text = name == None ? nullptr : XGetAtomName(display, name);
    const XkbIndicatorMapRec& map = keyboard->indicators->maps[i];
    std::printf(
        "%d \"%s\" flags=%u which_groups=%u groups=%u which_mods=%u mask=%u real_mods=%u vmods=%u "
        "ctrls=%u\n",
        i, text == nullptr ? "" : text, map.flags, map.which_groups, map.groups, map.which_mods,
        map.mods.mask, map.mods.real_mods, map.mods.vmods, map.ctrls);
    if (text != nullptr) XFree(text);
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return 0;
}

int Locked(Display* display) {
  XkbStateRec state{};
  XkbGetState(display, XkbUseCoreKbd, &state);
  std::printf("%u\n", state.locked_mods);
  return 0;
}

// What a program reading the keyboard gets for a press of the A key now.
int Type(Display* display) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
  XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
  XMapWindow(display, window);
  for (XEvent event; XNextEvent(display, &event), event.type != MapNotify;) {
  }
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  const KeyCode a = XKeysymToKeycode(display, XK_a);
  XTestFakeKeyEvent(display, a, True, CurrentTime);
  XTestFakeKeyEvent(display, a, False, CurrentTime);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != KeyPress) continue;
    char text[8] = {};
    XLookupString(&event.xkey, text, sizeof text - 1, nullptr, nullptr);
    std::printf("%s\n", text);
    return 0;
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
  if (command == "watch" && argc == 2) return Watch(display, false);
  if (command == "watch-to-end" && argc == 2) return Watch(display, true);
  if (command == "watch-locked" && argc == 2) return WatchLocked(display);
  if (command == "maps" && argc == 2) return Maps(display);
  if (command == "locked" && argc == 2) return Locked(display);
  if (command == "type" && argc == 2) return Type(display);
  std::fprintf(stderr,
               "usage: lock_lights get | set CAPS NUM SCROLL | watch | watch-to-end | watch-locked "
               "| maps | locked | type\n");
  return 2;
}
