#include "x11/x11_indicator_lights.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "posix/watchdog.h"
#include "x11/display_blinkers.h"
#include "x11/kept_keyboard_state.h"
#include "x11/taken_light_maps.h"
#include "x11/x_display_name.h"
#include "x11/xcb_link.h"

namespace tindrel {

namespace {

// The map takes no direct changes of its light.
constexpr uint8_t kNoExplicit = 0x80;

// How a light is put back: its map as it was before a run took it, and the
// light as the first blinking run found it. Sent to the watchdog as it is.
struct TakenLight {
  size_t lock;  // in kKeyboardLocks
  IndicatorMap map;
  bool on;
};

// The map a light is blinked with: it drives nothing and takes direct
// changes.
bool DrivesNothing(const IndicatorMap& map) {
  return map.flags == 0 && map.whichGroups == 0 && map.groups == 0 && map.whichMods == 0 &&
         map.mods == 0 && map.realMods == 0 && map.vmods == 0 && map.ctrls == 0;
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

// The map only where the light still has the one a run gave it: one the
// user loaded since (a new keyboard map) is theirs, and only the light is
// put back on it. The map put back is the one the runs took last, as the
// server holds it; `taken.map` where it holds none.
void PutBackWhereStillTaken(const XcbLink& link, const LockNames& names, const TakenLightMaps& maps,
                            TakenLight taken) {
  const std::optional<Indicator> indicator = link.ReadIndicator(names[taken.lock]);
  const std::optional<IndicatorMap> held = maps.Taken(taken.lock);
  maps.Forget(taken.lock);
  if (!indicator) return;
  taken.map = DrivesNothing(indicator->map) ? held.value_or(taken.map) : indicator->map;
  PutBack(link, names, taken);
}

constexpr std::string_view kXkbNeededToSetLights = "set the lights";

// In the watchdog, once the program is gone without putting them back: the
// last note of each light counts.
void PutBackFromNotes(const std::string& displayName, const std::string& notes) {
  try {
    XcbLink link(displayName.c_str());
    link.StartXkb(kXkbNeededToSetLights);
    const LockNames names = link.ReadLockNames();
    const TakenLightMaps maps(link);
    std::array<std::optional<TakenLight>, kLockCount> last;
    for (size_t at = 0; at + sizeof(TakenLight) <= notes.size(); at += sizeof(TakenLight)) {
      TakenLight taken{};
      std::memcpy(&taken, notes.data() + at, sizeof taken);
      if (taken.lock < kLockCount) last[taken.lock] = taken;
    }
    for (const std::optional<TakenLight>& taken : last) {
      if (taken) PutBackWhereStillTaken(link, names, maps, *taken);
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
  explicit Lights(TellUser tell)
      : xkbEventBase_(link_.StartXkb(kXkbNeededToSetLights)),
        names_(link_.ReadLockNames()),
        maps_(link_),
        blinkers_(link_, std::move(tell)),
        watchdog_(
            [name = link_.Name()](const std::string& notes) { PutBackFromNotes(name, notes); }) {
    // Not waited for: the reports come once the server has it.
    xcb_discard_reply(link_.get(), KeptKeyboardState::SelectEvents(link_.get()).sequence);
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
  // what is put back is what the first run found. The first puts back
  // first what runs killed with their watchdogs left taken, and finds the
  // lights as they are then.
  AllLockStates JoinBlinkers(const AllLockStates& now) {
    startOn_ = blinkers_.Join([&](const std::optional<AllLockStates>& leftByEarlierRuns) {
      if (!PutBackLeftTaken(leftByEarlierRuns.value_or(now))) return now;
      AllLockStates found{};
      for (size_t lock = 0; lock < kLockCount; ++lock) found[lock] = IsOn(lock).value_or(false);
      return found;
    });
    return startOn_;
  }

  // The lights are back before another run can start as the first.
  void LeaveBlinkers() {
    PutBackTaken();
    blinkers_.Leave();
  }

  void Flip(size_t lock) {
    const std::optional<Indicator> indicator = link_.ReadIndicator(names_[lock]);
    if (!indicator) return;
    // Given with the light's state, the empty map leaves the light as it
    // is. A map that drives the light is taken, also when it came back
    // meanwhile (put back by another run, or loaded by the user); one
    // that drives nothing was taken by another run.
    if (!DrivesNothing(indicator->map)) {
      Take(lock, indicator->map);
      const IndicatorMap empty{};
      link_.SetIndicator(names_[lock], indicator->on, &empty);
    } else if (!taken_[lock]) {
      Take(lock, maps_.Taken(lock).value_or(indicator->map));
    }
    link_.SetIndicator(names_[lock], !indicator->on);
    link_.Sync();
  }

 private:
  void Notice(const xcb_generic_event_t& event) {
    if (!kept_.Notice(event, xkbEventBase_) &&
        KeptKeyboardState::TellsNewKeymap(event, xkbEventBase_))
      namesChanged_ = true;
  }

  // The server and the watchdog learn what to put back before anything
  // changes.
  void Take(size_t lock, const IndicatorMap& map) {
    const TakenLight taken{lock, map, startOn_[lock]};
    if (!DrivesNothing(map)) maps_.Take(lock, map);
    watchdog_.Note(std::string_view(reinterpret_cast<const char*>(&taken), sizeof taken));
    taken_[lock] = taken;
  }

  void PutBackTaken() {
    for (std::optional<TakenLight>& taken : taken_) {
      if (taken) PutBackWhereStillTaken(link_, names_, maps_, *taken);
      taken.reset();
    }
  }

  // True where any was.
  bool PutBackLeftTaken(const AllLockStates& foundByTheirFirst) {
    bool any = false;
    for (size_t lock = 0; lock < kLockCount; ++lock) {
      if (const std::optional<IndicatorMap> left = maps_.Taken(lock)) {
        PutBackWhereStillTaken(link_, names_, maps_, {lock, *left, foundByTheirFirst[lock]});
        any = true;
      }
    }
    return any;
  }

  XcbLink link_{nullptr};
  uint8_t xkbEventBase_;
  LockNames names_;
  TakenLightMaps maps_;
  DisplayBlinkers blinkers_;
  Watchdog watchdog_;
  AllLockStates startOn_{};
  std::array<std::optional<TakenLight>, kLockCount> taken_;
  KeptKeyboardState kept_;
  bool namesChanged_ = true;
};

X11IndicatorLights::X11IndicatorLights(TellUser tell)
    : lights_(std::make_unique<Lights>(std::move(tell))) {}

X11IndicatorLights::~X11IndicatorLights() = default;

bool X11IndicatorLights::IsOn(Lock lock) {
  return lights_->IsOn(static_cast<size_t>(lock)).value_or(false);
}

void X11IndicatorLights::Press(Lock lock) { lights_->Flip(static_cast<size_t>(lock)); }

AllLockStates X11IndicatorLights::JoinBlinkers(const AllLockStates& now) {
  return lights_->JoinBlinkers(now);
}

void X11IndicatorLights::LeaveBlinkers() { lights_->LeaveBlinkers(); }

bool X11IndicatorLights::HasKey(Lock lock) {
  return lights_->IsOn(static_cast<size_t>(lock)).has_value();
}

}  // namespace tindrel
