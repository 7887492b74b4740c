#include "x11/x11_indicator_lights.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "posix/watchdog.h"
#include "x11/display_blinkers.h"
#include "x11/x_display_name.h"

namespace tindrel {

namespace {

// How a light is put back: as it was before the first blinking run.
// Sent to the watchdog as it is.
struct TakenLight {
  size_t lock;  // in kKeyboardLocks
  XkbIndicatorMapRec map;
  bool on;
};

// The maps of the lights as the first blinking run found them, kept in the
// blinkers' file (as they are: only this program reads them back).
struct FoundMaps {
  std::array<bool, kLockCount> has{};  // the keyboard has the indicator
  std::array<XkbIndicatorMapRec, kLockCount> maps{};
};

std::optional<size_t> LockOf(uint32_t virtualKey) {
  const KeyboardLock* lock = FindKeyboardLock(virtualKey);
  if (lock == nullptr) return std::nullopt;
  return static_cast<size_t>(lock->lock);
}

Atom IndicatorAtom(Display* display, size_t lock) {
  // XKB names a lock's indicator as users name the lock.
  return XInternAtom(display, std::string(kKeyboardLocks[lock].name).c_str(), False);
}

struct Indicator {
  bool on;
  XkbIndicatorMapRec map;
};

// Nothing when the keyboard has no indicator of that name.
std::optional<Indicator> ReadIndicator(Display* display, size_t lock) {
  Bool on = False;
  XkbIndicatorMapRec map{};
  if (!XkbGetNamedIndicator(display, IndicatorAtom(display, lock), nullptr, &on, &map, nullptr)) {
    return std::nullopt;
  }
  return Indicator{on != False, map};
}

FoundMaps ReadMaps(Display* display) {
  FoundMaps found;
  for (size_t lock = 0; lock < kLockCount; ++lock) {
    if (const std::optional<Indicator> indicator = ReadIndicator(display, lock)) {
      found.has[lock] = true;
      found.maps[lock] = indicator->map;
    }
  }
  return found;
}

std::string Bytes(const FoundMaps& found) { return {reinterpret_cast<const char*>(&found), sizeof found}; }

std::optional<FoundMaps> MapsFromBytes(const std::string& bytes) {
  if (bytes.size() != sizeof(FoundMaps)) return std::nullopt;
  FoundMaps found;
  std::memcpy(&found, bytes.data(), sizeof found);
  return found;
}

// The map a light is blinked with: it drives nothing and takes direct
// changes.
bool DrivesNothing(const XkbIndicatorMapRec& map) {
  return map.flags == 0 && map.which_groups == 0 && map.groups == 0 && map.which_mods == 0 &&
         map.mods.mask == 0 && map.mods.real_mods == 0 && map.mods.vmods == 0 && map.ctrls == 0;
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
    PutBackTaken();
    watchdog_.Done();
    XCloseDisplay(display_);
  }

  // Nothing when the keyboard has no indicator of that name.
  std::optional<bool> IsOn(size_t lock) {
    const std::optional<Indicator> indicator = ReadIndicator(display_, lock);
    return indicator ? std::optional<bool>(indicator->on) : std::nullopt;
  }

  // Another run blinking these lights may have taken their maps already:
  // what is put back is what the first run found.
  AllLockStates JoinBlinkers(const AllLockStates& now) {
    if (!blinkers_) blinkers_ = DisplayBlinkers(DisplayString(display_));
    const FoundMaps found = ReadMaps(display_);
    StartingStates starting{now, Bytes(found)};
    if (blinkers_) starting = blinkers_->Join(starting);
    const FoundMaps first = MapsFromBytes(starting.lights).value_or(found);
    for (size_t lock = 0; lock < kLockCount; ++lock) {
      original_[lock].reset();
      if (first.has[lock]) original_[lock] = TakenLight{lock, first.maps[lock], starting.locks[lock]};
    }
    return starting.locks;
  }

  // The lights are back before another run can start as the first.
  void LeaveBlinkers() {
    PutBackTaken();
    if (blinkers_) blinkers_->Leave();
  }

  void Flip(size_t lock) {
    const std::optional<Indicator> indicator = ReadIndicator(display_, lock);
    if (!indicator) return;
    if (!taken_[lock]) Take(lock, *indicator);
    // Given with the light's state, the empty map leaves the light as it
    // is. Taken again when another run that blinked it has put it back.
    if (!DrivesNothing(indicator->map)) {
      XkbIndicatorMapRec empty{};
      XkbSetNamedIndicator(display_, IndicatorAtom(display_, lock), True, indicator->on ? True : False, False,
                           &empty);
    }
    XkbSetNamedIndicator(display_, IndicatorAtom(display_, lock), True, indicator->on ? False : True, False,
                         nullptr);
    XSync(display_, False);
  }

 private:
  // The watchdog learns what to put back before anything changes. A run
  // that joined no others puts back what it finds.
  void Take(size_t lock, const Indicator& indicator) {
    if (!original_[lock]) original_[lock] = TakenLight{lock, indicator.map, indicator.on};
    watchdog_.Note(std::string_view(reinterpret_cast<const char*>(&*original_[lock]), sizeof(TakenLight)));
    taken_[lock] = true;
  }

  void PutBackTaken() {
    for (size_t lock = 0; lock < kLockCount; ++lock) {
      if (taken_[lock]) PutBack(display_, *original_[lock]);
      taken_[lock] = false;
    }
  }

  Display* display_;
  Watchdog watchdog_;
  std::unique_ptr<SharedStartingStates> blinkers_;
  std::array<std::optional<TakenLight>, kLockCount> original_;
  std::array<bool, kLockCount> taken_{};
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

AllLockStates X11IndicatorLights::JoinBlinkers(const AllLockStates& now) { return lights_->JoinBlinkers(now); }

void X11IndicatorLights::LeaveBlinkers() { lights_->LeaveBlinkers(); }

bool X11IndicatorLights::HasKey(int32_t virtualKey) {
  const std::optional<size_t> lock = LockOf(static_cast<uint32_t>(virtualKey));
  return lock && lights_->IsOn(*lock).has_value();
}

}  // namespace tindrel
