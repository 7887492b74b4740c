#include "x11/x11_indicator_lights.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "posix/watchdog.h"
#include "x11/x_display_name.h"

namespace tindrel {

namespace {

struct LockLight {
  int32_t virtualKey;
  const char* indicatorName;
};

constexpr std::array<LockLight, 3> kLockLights{{
    {kVkCapital, "Caps Lock"},
    {kVkNumLock, "Num Lock"},
    {kVkScroll, "Scroll Lock"},
}};

// An indicator taken over: what puts it back. Sent to the watchdog as it is.
struct TakenLight {
  size_t lock;  // in kLockLights
  XkbIndicatorMapRec map;
  bool on;
};

std::optional<size_t> LockOf(uint32_t virtualKey) {
  for (size_t i = 0; i < kLockLights.size(); ++i) {
    if (static_cast<uint32_t>(kLockLights[i].virtualKey) == virtualKey) return i;
  }
  return std::nullopt;
}

Atom IndicatorAtom(Display* display, size_t lock) {
  return XInternAtom(display, kLockLights[lock].indicatorName, False);
}

// A map that refuses direct changes also keeps a direct "on" given before
// it came back, ORed into the light for good: so it comes back in two
// steps, first still taking them, to switch that off, then exactly.
void PutBack(Display* display, const TakenLight& taken) {
  const Atom indicator = IndicatorAtom(display, taken.lock);
  XkbIndicatorMapRec map = taken.map;
  if ((map.flags & XkbIM_NoExplicit) != 0) {
    XkbIndicatorMapRec takingChanges = map;
    takingChanges.flags &= ~XkbIM_NoExplicit;
    XkbSetNamedIndicator(display, indicator, True, False, False, &takingChanges);
    XkbSetNamedIndicator(display, indicator, False, False, False, &map);
  } else {
    XkbSetNamedIndicator(display, indicator, True, taken.on ? True : False, False, &map);
  }
  XSync(display, False);
}

// In the watchdog, once the program is gone without putting them back.
void PutBackFromNotes(const std::string& displayName, const std::string& notes) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return;
  for (size_t at = 0; at + sizeof(TakenLight) <= notes.size(); at += sizeof(TakenLight)) {
    TakenLight taken{};
    std::memcpy(&taken, notes.data() + at, sizeof taken);
    PutBack(display, taken);
  }
  XCloseDisplay(display);
}

Display* OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) throw KeyboardUnavailable(UnopenedDisplayReason(nullptr));
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
    const std::string name = DisplayString(display);
    XCloseDisplay(display);
    throw KeyboardUnavailable("The X display " + QuotedDisplayName(name.c_str()) +
                              " has no usable XKEYBOARD extension, needed to set the lights.");
  }
  return display;
}

}  // namespace

class X11IndicatorLights::Lights {
 public:
  Lights() : display_(OpenDisplay()), watchdog_([name = std::string(DisplayString(display_))](
                                                    const std::string& notes) { PutBackFromNotes(name, notes); }) {}

  ~Lights() {
    for (const std::optional<TakenLight>& taken : taken_) {
      if (taken) PutBack(display_, *taken);
    }
    watchdog_.Done();
    XCloseDisplay(display_);
  }

  // Nothing when the keyboard has no indicator of that name.
  std::optional<bool> IsOn(size_t lock) {
    Bool on = False;
    if (!XkbGetNamedIndicator(display_, IndicatorAtom(display_, lock), nullptr, &on, nullptr, nullptr)) {
      return std::nullopt;
    }
    return on != False;
  }

  void Flip(size_t lock) {
    const std::optional<bool> on = IsOn(lock);
    if (!on) return;
    if (!taken_[lock]) {
      TakeOver(lock, *on);
    }
    XkbSetNamedIndicator(display_, IndicatorAtom(display_, lock), True, *on ? False : True, False, nullptr);
    XSync(display_, False);
  }

 private:
  // The watchdog learns what to put back before anything changes. The
  // empty map drives nothing and takes direct changes; given with the
  // light's state, the light does not change.
  void TakeOver(size_t lock, bool on) {
    TakenLight taken{lock, {}, on};
    const Atom indicator = IndicatorAtom(display_, lock);
    XkbGetNamedIndicator(display_, indicator, nullptr, nullptr, &taken.map, nullptr);
    watchdog_.Note(std::string_view(reinterpret_cast<const char*>(&taken), sizeof taken));
    taken_[lock] = taken;
    XkbIndicatorMapRec empty{};
    XkbSetNamedIndicator(display_, indicator, True, on ? True : False, False, &empty);
  }

  Display* display_;
  Watchdog watchdog_;
  std::array<std::optional<TakenLight>, kLockLights.size()> taken_;
};

X11IndicatorLights::X11IndicatorLights() : lights_(std::make_unique<Lights>()) {}

X11IndicatorLights::~X11IndicatorLights() = default;

int16_t X11IndicatorLights::GetKeyState(int32_t virtualKey) {
  const std::optional<size_t> lock = LockOf(static_cast<uint32_t>(virtualKey));
  return lock && lights_->IsOn(*lock).value_or(false) ? 1 : 0;
}

uint32_t X11IndicatorLights::MapVirtualKeyA(uint32_t /*code*/, uint32_t /*mapType*/) { return 0; }

// The record size describes user32's binary layout; the records here are
// already C++ objects.
uint32_t X11IndicatorLights::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t /*recordSize*/) {
  uint32_t sent = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    const std::optional<size_t> lock = LockOf(record.wVk);
    if (record.type != kInputKeyboard || !lock) continue;
    if ((record.dwFlags & kKeyEventKeyUp) == 0) lights_->Flip(*lock);
    ++sent;
  }
  return sent;
}

bool X11IndicatorLights::HasKey(int32_t virtualKey) {
  const std::optional<size_t> lock = LockOf(static_cast<uint32_t>(virtualKey));
  return lock && lights_->IsOn(*lock).has_value();
}

}  // namespace tindrel
