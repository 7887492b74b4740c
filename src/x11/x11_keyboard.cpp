#include "x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "x11/display_blinkers.h"
#include "x11/x_display_name.h"

namespace tindrel {

namespace {

constexpr uint16_t kLockOnBit = 0x0001;
constexpr uint16_t kKeyDownBit = 0x8000;
// X keycodes are the kernel's key codes plus 8, and for these keys the
// kernel's codes are the PC scan codes.
constexpr KeyCode kKeycodeOffset = 8;

// A lock as the server's keyboard map binds it. XKB names a lock's
// indicator as users name the lock.
struct BoundLock {
  const KeyboardLock* lock;
  KeySym keysym;
  KeyCode keycode = 0;         // 0: the keyboard map has no key for it
  unsigned int modifiers = 0;  // the real modifiers the key locks; 0: none bound
  Atom indicator = None;
};

// The I/O error handler that was installed before ours; never Xlib's
// default, whose report would only repeat ours.
XIOErrorHandler earlierIOErrorHandler = nullptr;

// Named after the program that runs, the window or tindrel-blink.
[[noreturn]] int EndOnLostDisplay(Display* display) {
  std::fprintf(stderr, "%s: lost the connection to the X display %s; ending.\n",
               program_invocation_short_name, DisplayString(display));
  if (earlierIOErrorHandler != nullptr) earlierIOErrorHandler(display);
  _exit(1);
}

void EndOnLostDisplays() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    // Setting none puts Xlib's default in place, so the next setting
    // returns the default and tells it from a handler of someone else's.
    const XIOErrorHandler earlier = XSetIOErrorHandler(nullptr);
    const XIOErrorHandler xlibDefault = XSetIOErrorHandler(EndOnLostDisplay);
    if (earlier != xlibDefault) earlierIOErrorHandler = earlier;
  });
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

}  // namespace

class X11Keyboard::Connection {
 public:
  // Takes the display over when owned, else only borrows it.
  Connection(Display* display, bool owned);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The lock key, bound to the keyboard map as it is now; nullptr for
  // other keys.
  const BoundLock* FindBoundLock(uint32_t virtualKey);
  bool IsLockOn(const BoundLock& key);
  bool SetLockWithoutKey(const BoundLock& key, bool on);
  struct KeyState {
    bool lockOn;
    bool keyDown;
  };
  KeyState ReadKeyState(const BoundLock& key);
  void SendKeyEvent(const BoundLock& key, bool press);
  const char* Name() const { return DisplayString(display_); }
  // Marks the lock keys for binding anew when the event says that the
  // keyboard map changed.
  void NoticeEvent(int type, int xkbType);
  // Whether the event is the server's report to a window of this process
  // of a key press or release sent here; forgets the key then.
  bool IsEchoOfSentKey(const xcb_key_press_event_t& event);

 private:
  void RequireExtensions();
  void ReadOwnEvents();
  void BindLockKeys();
  // Nothing when the keymap has no indicator of that name.
  std::optional<bool> IndicatorState(Atom indicator);
  // The real modifiers whose lock the indicator shows; 0 for none.
  unsigned int LockedModifiersShownBy(Atom indicator);

  Display* display_;
  bool owned_;
  int xkbEventBase_ = 0;
  bool keymapChanged_ = true;
  // The last press and release sent, by the sequence number of the request
  // that sent each: the server's report of the key to a window of this
  // connection carries the same number.
  struct SentKey {
    KeyCode keycode = 0;
    uint16_t sequence = 0;
    bool echoed = true;
  };
  std::array<SentKey, 2> sentKeys_{};  // the press, the release
  std::array<BoundLock, kLockCount> lockKeys_{{
      {&KeyboardLockOf(Lock::Caps), XK_Caps_Lock},
      {&KeyboardLockOf(Lock::Num), XK_Num_Lock},
      {&KeyboardLockOf(Lock::Scroll), XK_Scroll_Lock},
  }};
};

X11Keyboard::Connection::Connection(Display* display, bool owned) : display_(display), owned_(owned) {
  EndOnLostDisplays();
  IgnoreBrokenPipes();
  try {
    RequireExtensions();
  } catch (...) {
    if (owned_) XCloseDisplay(display_);
    throw;
  }
  for (BoundLock& key : lockKeys_) key.indicator = XInternAtom(display_, std::string(key.lock->name).c_str(), False);
  XkbSelectEvents(display_, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                  XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
}

X11Keyboard::Connection::~Connection() {
  if (owned_) XCloseDisplay(display_);
}

void X11Keyboard::Connection::RequireExtensions() {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    throw KeyboardUnavailable("The X display " + QuotedDisplayName(DisplayString(display_)) +
                              " has no XTEST extension, needed to press the lock keys.");
  }
  int opcode = 0;
  major = XkbMajorVersion;
  minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &error, &major, &minor)) {
    throw KeyboardUnavailable("The X display " + QuotedDisplayName(DisplayString(display_)) +
                              " has no usable XKEYBOARD extension, needed to read the lock states.");
  }
}

void X11Keyboard::Connection::NoticeEvent(int type, int xkbType) {
  if (type == MappingNotify ||
      (type == xkbEventBase_ && (xkbType == XkbMapNotify || xkbType == XkbNewKeyboardNotify))) {
    keymapChanged_ = true;
  }
}

bool X11Keyboard::Connection::IsEchoOfSentKey(const xcb_key_press_event_t& event) {
  const int type = event.response_type & 0x7F;
  if (type != KeyPress && type != KeyRelease) return false;
  SentKey& sent = sentKeys_[type == KeyPress ? 0 : 1];
  if (sent.echoed || sent.keycode != event.detail || sent.sequence != event.sequence) return false;
  sent.echoed = true;
  return true;
}

// Only a connection of our own has its events read here; a borrowed one
// has them read by its owner, who passes them on.
void X11Keyboard::Connection::ReadOwnEvents() {
  if (!owned_) return;
  while (XPending(display_) > 0) {
    XEvent event{};
    XNextEvent(display_, &event);
    NoticeEvent(event.type, event.type == xkbEventBase_ ? reinterpret_cast<XkbEvent&>(event).any.xkb_type : -1);
  }
}

// Read from the server each time: Xlib's own copy of the keyboard map is
// refreshed only by events, which a borrowed connection never shows Xlib.
// A lock's key is one that gives its keysym without Shift or another group.
void X11Keyboard::Connection::BindLockKeys() {
  XkbDescPtr map = XkbGetMap(display_, XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
  for (BoundLock& key : lockKeys_) {
    key.keycode = 0;
    key.modifiers = 0;
    if (map == nullptr) continue;
    for (int keycode = map->min_key_code; keycode <= map->max_key_code; ++keycode) {
      if (XkbKeyNumSyms(map, keycode) > 0 && XkbKeySymsPtr(map, keycode)[0] == key.keysym) {
        key.keycode = static_cast<KeyCode>(keycode);
        key.modifiers = map->map->modmap[keycode];
        break;
      }
    }
  }
  if (map != nullptr) XkbFreeKeyboard(map, 0, True);
  keymapChanged_ = false;
}

const BoundLock* X11Keyboard::Connection::FindBoundLock(uint32_t virtualKey) {
  ReadOwnEvents();
  if (keymapChanged_) BindLockKeys();
  for (const BoundLock& key : lockKeys_) {
    if (static_cast<uint32_t>(key.lock->virtualKey) == virtualKey) return &key;
  }
  return nullptr;
}

std::optional<bool> X11Keyboard::Connection::IndicatorState(Atom indicator) {
  int index = 0;
  Bool on = False;
  Bool real = False;
  XkbIndicatorMapRec map{};
  if (!XkbGetNamedIndicator(display_, indicator, &index, &on, &map, &real)) return std::nullopt;
  return on != False;
}

// The server gives the effective mask: the real modifiers, and those the
// virtual ones (Num Lock's) are bound to now.
unsigned int X11Keyboard::Connection::LockedModifiersShownBy(Atom indicator) {
  int index = 0;
  Bool on = False;
  Bool real = False;
  XkbIndicatorMapRec map{};
  if (!XkbGetNamedIndicator(display_, indicator, &index, &on, &map, &real)) return 0;
  return (map.which_mods & XkbIM_UseLocked) != 0 ? map.mods.mask : 0;
}

// Without its key, or without a modifier bound to it, the lock is what its
// light shows.
bool X11Keyboard::Connection::IsLockOn(const BoundLock& key) {
  if (key.keycode == 0 || key.modifiers == 0) return IndicatorState(key.indicator).value_or(false);
  XkbStateRec state{};
  if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return false;
  return (state.locked_mods & key.modifiers) != 0;
}

bool X11Keyboard::Connection::SetLockWithoutKey(const BoundLock& key, bool on) {
  if (const unsigned int modifiers = LockedModifiersShownBy(key.indicator)) {
    XkbLockModifiers(display_, XkbUseCoreKbd, modifiers, on ? modifiers : 0);
  } else if (IndicatorState(key.indicator)) {
    XkbSetNamedIndicator(display_, key.indicator, True, on ? True : False, False, nullptr);
  }
  XSync(display_, False);
  // A light that neither can change (one driven by something else) reads
  // as it was.
  return IsLockOn(key) == on;
}

// One round trip for both: the keys held down are asked first, straight
// through XCB, and their reply is in by the time the lock's state is.
X11Keyboard::Connection::KeyState X11Keyboard::Connection::ReadKeyState(const BoundLock& key) {
  if (key.keycode == 0) return {IsLockOn(key), false};
  xcb_connection_t* xcb = XGetXCBConnection(display_);
  const xcb_query_keymap_cookie_t keysAsked = xcb_query_keymap(xcb);
  const bool lockOn = IsLockOn(key);
  xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(xcb, keysAsked, nullptr);
  const bool keyDown = keys != nullptr && (keys->keys[key.keycode / 8] & (1 << (key.keycode % 8))) != 0;
  std::free(keys);
  return {lockOn, keyDown};
}

void X11Keyboard::Connection::SendKeyEvent(const BoundLock& key, bool press) {
  sentKeys_[press ? 0 : 1] = {key.keycode, static_cast<uint16_t>(NextRequest(display_)), false};
  XTestFakeKeyEvent(display_, key.keycode, press ? True : False, CurrentTime);
  // With no modifier bound the key toggles nothing, so its light is ours to flip.
  if (press && key.modifiers == 0) {
    if (const std::optional<bool> on = IndicatorState(key.indicator)) {
      XkbSetNamedIndicator(display_, key.indicator, True, *on ? False : True, False, nullptr);
    }
  }
  // A press is always followed by its release: sent at once, it needs no
  // reply, as the server handles the connection's requests in order. The
  // release waits for the server, so the next reading already shows the
  // new state: one round trip per toggle.
  if (press) {
    XFlush(display_);
  } else {
    XSync(display_, False);
  }
}

namespace {

Display* OpenDisplay(const char* displayName) {
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr) throw KeyboardUnavailable(UnopenedDisplayReason(displayName));
  return display;
}

}  // namespace

X11Keyboard::X11Keyboard(const char* displayName)
    : connection_(std::make_unique<Connection>(OpenDisplay(displayName), true)) {}

X11Keyboard::X11Keyboard(_XDisplay* sharedDisplay)
    : connection_(std::make_unique<Connection>(sharedDisplay, false)) {}

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::NoticeEvent(const void* xcbEvent) {
  // Every X event starts with its type, the top bit telling a sent event;
  // an XKB event's second byte is its XKB type.
  const auto* bytes = static_cast<const unsigned char*>(xcbEvent);
  connection_->NoticeEvent(bytes[0] & 0x7F, bytes[1]);
  return connection_->IsEchoOfSentKey(*static_cast<const xcb_key_press_event_t*>(xcbEvent));
}

bool X11Keyboard::HasKey(int32_t virtualKey) {
  const BoundLock* key = connection_->FindBoundLock(static_cast<uint32_t>(virtualKey));
  return key != nullptr && key->keycode != 0;
}

int16_t X11Keyboard::GetKeyState(int32_t virtualKey) {
  const BoundLock* key = connection_->FindBoundLock(static_cast<uint32_t>(virtualKey));
  if (key == nullptr) return 0;
  const Connection::KeyState read = connection_->ReadKeyState(*key);
  return static_cast<int16_t>((read.lockOn ? kLockOnBit : 0) | (read.keyDown ? kKeyDownBit : 0));
}

bool X11Keyboard::SetLockWithoutKey(int32_t virtualKey, bool on) {
  const BoundLock* key = connection_->FindBoundLock(static_cast<uint32_t>(virtualKey));
  return key != nullptr && connection_->SetLockWithoutKey(*key, on);
}

AllLockStates X11Keyboard::JoinBlinkers(const AllLockStates& now) {
  if (!blinkers_) blinkers_ = DisplayBlinkers(connection_->Name());
  return blinkers_ ? blinkers_->Join(now) : now;
}

void X11Keyboard::LeaveBlinkers() {
  if (blinkers_) blinkers_->Leave();
}

uint32_t X11Keyboard::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  if (mapType != kMapVkToVsc) return 0;
  const BoundLock* key = connection_->FindBoundLock(code);
  return key == nullptr || key->keycode == 0 ? 0 : key->keycode - kKeycodeOffset;
}

// The record size describes user32's binary layout; the records here are
// already C++ objects.
uint32_t X11Keyboard::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t /*recordSize*/) {
  uint32_t sent = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    if (record.type != kInputKeyboard) continue;
    const BoundLock* key = connection_->FindBoundLock(record.wVk);
    if (key == nullptr || key->keycode == 0) continue;
    connection_->SendKeyEvent(*key, (record.dwFlags & kKeyEventKeyUp) == 0);
    ++sent;
  }
  return sent;
}

}  // namespace tindrel
