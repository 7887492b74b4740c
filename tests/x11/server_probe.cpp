/*
 * Holds a second Xlib connection to the server under test, used by the tests to read indicator
 * lights, locked modifiers and held keys, and to send key events through XTEST. Keymap changes are
 * guard objects: Unmapping, KeymapOption and Mod3Binding each make their change in the constructor
 * and undo it in the destructor, so a change lasts exactly as long as the object. Writes end with
 * XSync, so the server has handled them before the call returns. Lookups that fail throw instead
 * of returning a default.
 */
#include "server_probe.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <stdexcept>

namespace tindrel::testing {

namespace {

KeySym KeysymNamed(const std::string& name) {
  const KeySym keysym = XStringToKeysym(name.c_str());
  // XStringToKeysym gives NoSymbol for an unknown name, so a typo fails loudly here.
  if (keysym == NoSymbol) throw std::invalid_argument("no keysym " + name);
  return keysym;
}

void SetKeymapOptions(const std::string& arguments) {
  // A non-zero status means either setxkbmap failed or it is not installed.
  if (std::system(("setxkbmap " + arguments).c_str()) != 0) {
    throw std::runtime_error("setxkbmap " + arguments + " failed (Debian: x11-xkb-utils)");
  }
}

KeyCode KeycodeOf(Display* display, const std::string& keysym) {
  const KeyCode keycode = XKeysymToKeycode(display, KeysymNamed(keysym));
  // Keycode 0 means that no key carries the keysym in the current keymap.
  if (keycode == 0) throw std::runtime_error("no key for " + keysym);
  return keycode;
}

}  // namespace

ServerProbe::ServerProbe() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("the probe cannot open $DISPLAY");
}

ServerProbe::~ServerProbe() { XCloseDisplay(display_); }

bool ServerProbe::HasExtension(const std::string& name) {
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(display_, name.c_str(), &opcode, &event, &error) != False;
}

bool ServerProbe::IsIndicatorOn(const std::string& name) {
  int index = 0;
  Bool on = False, real = False;
  XkbIndicatorMapRec map{};
  const Atom indicator = XInternAtom(display_, name.c_str(), False);
  // The atom is created if it does not exist, so an unknown name reaches XkbGetNamedIndicator,
  // which then fails.
  if (!XkbGetNamedIndicator(display_, indicator, &index, &on, &map, &real)) {
    throw std::runtime_error("no indicator " + name);
  }
  return on != False;
}

void ServerProbe::SendKeyEvent(const std::string& keysym, bool press) {
  XTestFakeKeyEvent(display_, KeycodeOf(display_, keysym), press ? True : False, CurrentTime);
  // The sync makes sure the server has handled the event before an indicator is read.
  XSync(display_, False);
}

bool ServerProbe::IsKeyDown(const std::string& keysym) {
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  const KeyCode keycode = KeycodeOf(display_, keysym);
  // XQueryKeymap fills one bit per keycode. Keycode 66 is bit 2 of byte 8.
  return (keys[keycode / 8] & (1 << (keycode % 8))) != 0;
}

void ServerProbe::SetIndicator(const std::string& name, bool on) {
  const Atom indicator = XInternAtom(display_, name.c_str(), False);
  // The call changes only the light's state and does not create a missing indicator.
  if (!XkbSetNamedIndicator(display_, indicator, True, on ? True : False, False, nullptr)) {
    throw std::runtime_error("cannot set indicator " + name);
  }
  XSync(display_, False);
}

unsigned int ServerProbe::LockedModifiers() {
  XkbStateRec state{};
  if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success)
    throw std::runtime_error("no XKB state");
  return state.locked_mods;
}

std::unique_ptr<ServerProbe::Unmapping> ServerProbe::UnmapKeys(
    const std::vector<std::string>& keysyms) {
  return std::make_unique<Unmapping>(display_, keysyms);
}

ServerProbe::Unmapping::Unmapping(Display* display, const std::vector<std::string>& keysyms)
    : display_(display) {
  for (const std::string& name : keysyms) {
    const KeyCode keycode = KeycodeOf(display_, name);
    int perKeycode = 0;
    KeySym* current = XGetKeyboardMapping(display_, keycode, 1, &perKeycode);
    // The keysyms are saved before being cleared, so the destructor can put back every column.
    saved_.push_back({keycode, std::vector<unsigned long>(current, current + perKeycode)});
    XFree(current);
    std::vector<KeySym> none(static_cast<size_t>(perKeycode), NoSymbol);
    // Every column becomes NoSymbol, so no level of the key keeps its keysym.
    XChangeKeyboardMapping(display_, keycode, perKeycode, none.data(), 1);
  }
  XSync(display_, False);
}

ServerProbe::Unmapping::~Unmapping() {
  for (SavedKey& key : saved_) {
    // Each saved key gets back its own keysym count, as read when it was saved.
    XChangeKeyboardMapping(display_, key.keycode, static_cast<int>(key.keysyms.size()),
                           key.keysyms.data(), 1);
  }
  XSync(display_, False);
}

std::unique_ptr<ServerProbe::KeymapOption> ServerProbe::UseKeymapOption(const std::string& option) {
  return std::make_unique<KeymapOption>(option);
}

// setxkbmap runs to its end, so the server has sent its keymap events
// before the call returns.
ServerProbe::KeymapOption::KeymapOption(const std::string& option) {
  // Clearing the options first leaves only this option in force. The destructor clears all
  // options, including any that were set before this object.
  SetKeymapOptions("-option '' -option '" + option + "'");
}

ServerProbe::KeymapOption::~KeymapOption() { SetKeymapOptions("-option ''"); }

std::unique_ptr<ServerProbe::Mod3Binding> ServerProbe::BindToMod3(const std::string& keysym) {
  return std::make_unique<Mod3Binding>(display_, keysym);
}

ServerProbe::Mod3Binding::Mod3Binding(Display* display, const std::string& keysym)
    : display_(display), keycode_(KeycodeOf(display, keysym)) {
  SetMod3(true);
}

ServerProbe::Mod3Binding::~Mod3Binding() { SetMod3(false); }

void ServerProbe::Mod3Binding::SetMod3(bool bound) {
  XModifierKeymap* map = XGetModifierMapping(display_);
  // Both helpers may return a different map, so the result is reassigned before it is set and
  // freed.
  map = bound ? XInsertModifiermapEntry(map, keycode_, Mod3MapIndex)
              : XDeleteModifiermapEntry(map, keycode_, Mod3MapIndex);
  const int result = XSetModifierMapping(display_, map);
  XFreeModifiermap(map);
  // The map is freed first, so a refusal such as a busy map throws without leaking it.
  if (result != MappingSuccess) throw std::runtime_error("the server refused the modifier map");
}

}  // namespace tindrel::testing
