#include "x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

namespace tindrel {

namespace {

constexpr uint16_t kLockOnBit = 0x0001;
constexpr uint16_t kKeyDownBit = 0x8000;
// X keycodes are the kernel's key codes plus 8, and for these keys the
// kernel's codes are the PC scan codes.
constexpr KeyCode kKeycodeOffset = 8;

struct LockKey {
  int32_t virtualKey;
  KeySym keysym;
  const char* indicatorName;
  KeyCode keycode = 0;
  unsigned int modifiers = 0;  // the real modifiers the key locks; 0: none bound
  Atom indicator = None;
};

[[noreturn]] int EndOnLostDisplay(Display* display) {
  std::fprintf(stderr, "tindrel: lost the connection to the X display %s; ending.\n",
               DisplayString(display));
  _exit(1);
}

// A write to a server that has gone raises SIGPIPE, which would end the
// process silently before Xlib can call the handler above. A handler the
// program installed itself is left alone.
void IgnoreBrokenPipes() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

class X11Keyboard::Connection {
 public:
  explicit Connection(const char* displayName);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const LockKey* FindLockKey(uint32_t virtualKey) const;
  bool IsLockOn(const LockKey& key);
  bool IsKeyDown(const LockKey& key);
  void SendKeyEvent(const LockKey& key, bool press);

 private:
  struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
  };

  void RequireExtensions();
  void BindLockKeys();
  // Nothing when the keymap has no indicator of that name.
  std::optional<bool> IndicatorState(Atom indicator);

  std::string shownName_;
  std::unique_ptr<Display, DisplayCloser> display_;
  std::array<LockKey, 3> lockKeys_{{
      {kVkCapital, XK_Caps_Lock, "Caps Lock"},
      {kVkNumLock, XK_Num_Lock, "Num Lock"},
      {kVkScroll, XK_Scroll_Lock, "Scroll Lock"},
  }};
};

X11Keyboard::Connection::Connection(const char* displayName)
    : shownName_(XDisplayName(displayName)), display_(XOpenDisplay(displayName)) {
  if (!display_) {
    throw KeyboardUnavailable(shownName_.empty()
                                  ? "Cannot reach the keyboard: no X display is set (DISPLAY is empty or unset)."
                                  : "Cannot open the X display " + Quoted(shownName_) + ".");
  }
  XSetIOErrorHandler(EndOnLostDisplay);
  IgnoreBrokenPipes();
  RequireExtensions();
  BindLockKeys();
}

void X11Keyboard::Connection::RequireExtensions() {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_.get(), &event, &error, &major, &minor)) {
    throw KeyboardUnavailable("The X display " + Quoted(shownName_) +
                              " has no XTEST extension, needed to press the lock keys.");
  }
  int opcode = 0;
  major = XkbMajorVersion;
  minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_.get(), &opcode, &event, &error, &major, &minor)) {
    throw KeyboardUnavailable("The X display " + Quoted(shownName_) +
                              " has no usable XKEYBOARD extension, needed to read the lock states.");
  }
}

void X11Keyboard::Connection::BindLockKeys() {
  std::string missing;
  for (LockKey& key : lockKeys_) {
    key.keycode = XKeysymToKeycode(display_.get(), key.keysym);
    if (key.keycode == 0) {
      missing += (missing.empty() ? "" : ", ") + std::string(XKeysymToString(key.keysym));
      continue;
    }
    key.modifiers = XkbKeysymToModifiers(display_.get(), key.keysym);
    key.indicator = XInternAtom(display_.get(), key.indicatorName, False);
  }
  if (!missing.empty()) {
    throw KeyboardUnavailable("The keyboard map of the X display " + Quoted(shownName_) +
                              " has no key for " + missing + ".");
  }
}

const LockKey* X11Keyboard::Connection::FindLockKey(uint32_t virtualKey) const {
  for (const LockKey& key : lockKeys_) {
    if (static_cast<uint32_t>(key.virtualKey) == virtualKey) return &key;
  }
  return nullptr;
}

std::optional<bool> X11Keyboard::Connection::IndicatorState(Atom indicator) {
  int index = 0;
  Bool on = False;
  Bool real = False;
  XkbIndicatorMapRec map{};
  if (!XkbGetNamedIndicator(display_.get(), indicator, &index, &on, &map, &real)) return std::nullopt;
  return on != False;
}

bool X11Keyboard::Connection::IsLockOn(const LockKey& key) {
  if (key.modifiers == 0) return IndicatorState(key.indicator).value_or(false);
  XkbStateRec state{};
  if (XkbGetState(display_.get(), XkbUseCoreKbd, &state) != Success) return false;
  return (state.locked_mods & key.modifiers) != 0;
}

bool X11Keyboard::Connection::IsKeyDown(const LockKey& key) {
  char keys[32] = {};
  XQueryKeymap(display_.get(), keys);
  return (keys[key.keycode / 8] & (1 << (key.keycode % 8))) != 0;
}

void X11Keyboard::Connection::SendKeyEvent(const LockKey& key, bool press) {
  XTestFakeKeyEvent(display_.get(), key.keycode, press ? True : False, CurrentTime);
  // With no modifier bound the key toggles nothing, so its light is ours to flip.
  if (press && key.modifiers == 0) {
    if (const std::optional<bool> on = IndicatorState(key.indicator)) {
      XkbSetNamedIndicator(display_.get(), key.indicator, True, *on ? False : True, False, nullptr);
    }
  }
  // Synchronous, so the next reading already shows the new state.
  XSync(display_.get(), False);
}

X11Keyboard::X11Keyboard(const char* displayName)
    : connection_(std::make_unique<Connection>(displayName)) {}

X11Keyboard::~X11Keyboard() = default;

int16_t X11Keyboard::GetKeyState(int32_t virtualKey) {
  const LockKey* key = connection_->FindLockKey(static_cast<uint32_t>(virtualKey));
  if (key == nullptr) return 0;
  uint16_t state = connection_->IsLockOn(*key) ? kLockOnBit : 0;
  if (connection_->IsKeyDown(*key)) state |= kKeyDownBit;
  return static_cast<int16_t>(state);
}

uint32_t X11Keyboard::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  if (mapType != kMapVkToVsc) return 0;
  const LockKey* key = connection_->FindLockKey(code);
  return key == nullptr ? 0 : key->keycode - kKeycodeOffset;
}

// The record size describes user32's binary layout; the records here are
// already C++ objects.
uint32_t X11Keyboard::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t /*recordSize*/) {
  uint32_t sent = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    if (record.type != kInputKeyboard) continue;
    const LockKey* key = connection_->FindLockKey(record.wVk);
    if (key == nullptr) continue;
    connection_->SendKeyEvent(*key, (record.dwFlags & kKeyEventKeyUp) == 0);
    ++sent;
  }
  return sent;
}

}  // namespace tindrel
