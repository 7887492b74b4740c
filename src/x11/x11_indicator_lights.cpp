#include "x11/x11_indicator_lights.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "posix/watchdog.h"
#include "x11/display_blinkers.h"
#include "x11/kept_keyboard_state.h"
#include "x11/x_display_name.h"
#include "x11/xcb_link.h"

namespace tindrel {

namespace {

// The map takes no direct changes of its light.
constexpr uint8_t kNoExplicit = 0x80;

// How a light is put back: as it was before the first blinking run.
// Sent to the watchdog as it is.
struct TakenLight {
  size_t lock;  // in kKeyboardLocks
  IndicatorMap map;
  bool on;
};

// The maps of the lights as the first blinking run found them, kept in the
// blinkers' file (as they are: only this program reads them back).
struct FoundMaps {
  std::array<bool, kLockCount> has{};  // the keyboard has the indicator
  std::array<IndicatorMap, kLockCount> maps{};
};

std::optional<size_t> LockOf(uint32_t virtualKey) {
  const KeyboardLock* lock = FindKeyboardLock(virtualKey);
  if (lock == nullptr) return std::nullopt;
  return static_cast<size_t>(lock->lock);
}

FoundMaps ReadMaps(const XcbLink& link, const LockNames& names) {
  std::array<xcb_xkb_get_named_indicator_cookie_t, kLockCount> asked{};
  for (size_t lock = 0; lock < kLockCount; ++lock) asked[lock] = link.AskIndicator(names[lock]);
  FoundMaps found;
  for (size_t lock = 0; lock < kLockCount; ++lock) {
    if (const std::optional<Indicator> indicator = link.IndicatorAnswer(asked[lock])) {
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
bool DrivesNothing(const IndicatorMap& map) {
  return map.flags == 0 && map.whichGroups == 0 && map.groups == 0 && map.whichMods == 0 && map.mods == 0 &&
         map.realMods == 0 && map.vmods == 0 && map.ctrls == 0;
}

// A map that refuses direct changes also keeps a direct "on" given before
// it came back, ORed into the light for good: so it comes back in two
// steps, first still taking them, to switch that off, then exactly.
void PutBack(const XcbLink& link, const LockNames& names, const TakenLight& taken) {
  const xcb_atom_t indicator = names[taken.lock];
  if ((taken.map.flags & kNoExplicit) != 0) {
    IndicatorMap takingChanges = taken.map;
    takingChanges.flags &= static_cast<uint8_t>(~kNoExplicit);
    link.SetIndicator(indicator, false, &takingChanges);
    link.SetIndicatorMap(indicator, taken.map);
  } else {
    link.SetIndicator(indicator, taken.on, &taken.map);
  }
  link.Sync();
}

XcbLink& RequireXkb(XcbLink& link) {
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(link.get(), &xcb_xkb_id);
  const ReplyPtr<xcb_xkb_use_extension_reply_t> used =
      xkb != nullptr && xkb->present
          ? link.Answer(xcb_xkb_use_extension_reply(
                link.get(), xcb_xkb_use_extension(link.get(), XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
                nullptr))
          : nullptr;
  if (!used || !used->supported) {
    throw KeyboardUnavailable("The X display " + QuotedDisplayName(link.Name().c_str()) +
                              " has no usable XKEYBOARD extension, needed to set the lights.");
  }
  return link;
}

// In the watchdog, once the program is gone without putting them back.
void PutBackFromNotes(const std::string& displayName, const std::string& notes) {
  try {
    XcbLink link(displayName.c_str());
    const LockNames names = RequireXkb(link).ReadLockNames();
    for (size_t at = 0; at + sizeof(TakenLight) <= notes.size(); at += sizeof(TakenLight)) {
      TakenLight taken{};
      std::memcpy(&taken, notes.data() + at, sizeof taken);
      PutBack(link, names, taken);
    }
  } catch (const KeyboardUnavailable&) {
    // The display is gone, and its lights with it.
  }
}

}  // namespace

// The lights are read as kept from XKB's reports of their changes, which
// this connection reads at each reading: no request. Which light has
// which name is read anew with each new keyboard map.
class X11IndicatorLights::Lights {
 public:
  Lights()
      : names_(RequireXkb(link_).ReadLockNames()),
        watchdog_([name = link_.Name()](const std::string& notes) { PutBackFromNotes(name, notes); }) {
    xkbEventBase_ = xcb_get_extension_data(link_.get(), &xcb_xkb_id)->first_event;
    const xcb_xkb_select_events_details_t details = KeptKeyboardState::Selection();
    xcb_xkb_select_events_aux(link_.get(), kCoreKeyboard, kKeptEvents, 0, kKeymapEvents, kAllMapParts,
                              kAllMapParts, &details);
  }

  ~Lights() {
    PutBackTaken();
    watchdog_.Done();
  }

  // Nothing when the keyboard has no indicator of that name.
  std::optional<bool> IsOn(size_t lock) {
    link_.TakeEvents(true, [this](const xcb_generic_event_t& event) { Notice(event); });
    if (namesChanged_) {
      namesChanged_ = false;
      kept_.Take(link_, KeptKeyboardState::Ask(link_.get()), names_);
    }
    return kept_.Light(static_cast<Lock>(lock));
  }

  // Another run blinking these lights may have taken their maps already:
  // what is put back is what the first run found.
  AllLockStates JoinBlinkers(const AllLockStates& now) {
    if (!blinkers_) blinkers_ = DisplayBlinkers(link_.Name());
    const FoundMaps found = ReadMaps(link_, names_);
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
    const std::optional<Indicator> indicator = link_.ReadIndicator(names_[lock]);
    if (!indicator) return;
    if (!taken_[lock]) Take(lock, *indicator);
    // Given with the light's state, the empty map leaves the light as it
    // is. Taken again when another run that blinked it has put it back.
    if (!DrivesNothing(indicator->map)) {
      const IndicatorMap empty{};
      link_.SetIndicator(names_[lock], indicator->on, &empty);
    }
    link_.SetIndicator(names_[lock], !indicator->on);
    link_.Sync();
  }

 private:
  // A new keyboard, or a new map, comes with lights and names of its own.
  static constexpr uint16_t kKeymapEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
  static constexpr uint16_t kAllMapParts = 0xFF;
  static constexpr uint16_t kKeptEvents = KeptKeyboardState::kEvents | kKeymapEvents;

  void Notice(const xcb_generic_event_t& event) {
    if (kept_.Notice(event, xkbEventBase_) || (event.response_type & 0x7F) != xkbEventBase_) return;
    const uint8_t xkbType = reinterpret_cast<const uint8_t*>(&event)[1];
    if (xkbType == XCB_XKB_MAP_NOTIFY || xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY) namesChanged_ = true;
  }

  // The watchdog learns what to put back before anything changes. A run
  // that joined no others puts back what it finds.
  void Take(size_t lock, const Indicator& indicator) {
    if (!original_[lock]) original_[lock] = TakenLight{lock, indicator.map, indicator.on};
    watchdog_.Note(std::string_view(reinterpret_cast<const char*>(&*original_[lock]), sizeof(TakenLight)));
    taken_[lock] = true;
  }

  void PutBackTaken() {
    for (size_t lock = 0; lock < kLockCount; ++lock) {
      if (taken_[lock]) PutBack(link_, names_, *original_[lock]);
      taken_[lock] = false;
    }
  }

  XcbLink link_{nullptr};
  LockNames names_;
  Watchdog watchdog_;
  std::unique_ptr<SharedStartingStates> blinkers_;
  std::array<std::optional<TakenLight>, kLockCount> original_;
  std::array<bool, kLockCount> taken_{};
  uint8_t xkbEventBase_ = 0;
  KeptKeyboardState kept_;
  bool namesChanged_ = true;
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
