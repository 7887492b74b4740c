#include "x11/x11_keyboard.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "x11/kept_keyboard_state.h"
#include "x11/x_display_name.h"
#include "x11/xcb_link.h"

namespace tindrel {

namespace {

constexpr std::string_view kXkbNeededToReadLocks = "read the lock states";

constexpr auto kLockKeysyms =
    MakeLockTable<xcb_keysym_t>({XK_Caps_Lock, XK_Num_Lock, XK_Scroll_Lock});

// A lock as the server's keyboard map binds it. XKB names a lock's
// indicator as users name the lock.
struct BoundLock {
  Lock lock;
  xcb_keysym_t keysym;
  xcb_keycode_t keycode = 0;  // 0: the keyboard map has no key for it
  uint8_t modifiers = 0;      // the real modifiers the key locks; 0: none bound
  xcb_atom_t indicator = XCB_ATOM_NONE;
};

}  // namespace

// Everything goes through XCB, on a connection of the keyboard's own or on
// the XCB connection under a borrowed Xlib display: requests are queued and
// written together when a reply is awaited, so each reading of the server
// is one write and one wait.
//
// The lock states are kept from XKB's reports of each change, so that a
// reading asks nothing; a toggle's sync asks them, so that the reading
// after it has them from the server whatever reports are still on their
// way. What can change them, or what they mean, without such a report is
// read anew at once (a new keyboard map, with which the lights' names come),
// or ends the connection (a server reset), and with it the process.
class X11Keyboard::Connection {
 public:
  explicit Connection(std::unique_ptr<XcbLink> link);
  // Throws KeyboardUnavailable when the display lacks XTEST or XKEYBOARD.
  void Start();

  // How fresh the keyboard map a lookup binds the lock keys to must be.
  enum class Map {
    AsServed,  // the server's now: what it has sent is read first
    AsHeard,   // as the events read so far tell it
  };
  // The lock's key, bound to the keyboard map.
  const BoundLock& BoundLockOf(Lock lock, Map map);
  // As kept: no request.
  bool IsLockOn(const BoundLock& key) const;
  bool SetLockWithoutKey(const BoundLock& key, bool on);
  AllLockStates ReadLockStates();
  void SendKeyEvent(const BoundLock& key, bool press);
  const std::string& Name() const { return link_->Name(); }
  const XcbLink& Link() const { return *link_; }
  // Keeps the lock states the event tells, and marks the lock keys for
  // binding anew when it says that the keyboard map changed. True when the
  // event is one only this keyboard selected, or the server's report to a
  // window of this process of a key press or release sent here, which it
  // forgets then.
  bool NoticeEvent(const xcb_generic_event_t& event);

 private:
  void RequireXTest();
  template <typename Reply>
  ReplyPtr<Reply> Answer(Reply* reply) const {
    return link_->Answer(reply);
  }
  void ReadOwnEvents(Map map);
  xcb_xkb_get_map_cookie_t AskKeyboardMap();
  void BindLockKeys(const xcb_xkb_get_map_reply_t* map);
  // Binds them anew where the map changed, and reads the states anew.
  void BindLockKeys(Map map);
  // Waits until the server has handled the key sent, keeping what it
  // changed.
  void SyncAfter(const BoundLock& key);

  std::unique_ptr<XcbLink> link_;
  xcb_connection_t* xcb_;
  uint8_t xkbEventBase_ = 0;
  bool keymapChanged_ = true;
  LockNames indicators_{};
  KeptKeyboardState kept_;
  // The last press and release sent, by the sequence number of the request
  // that sent each: the server's report of the key to a window of this
  // connection carries the same number (XCB's full count of it, so that a
  // report of the user's key many requests later cannot match).
  struct SentKey {
    xcb_keycode_t keycode = 0;
    uint32_t sequence = 0;
    bool echoed = true;
  };
  std::array<SentKey, 2> sentKeys_{};  // the press, the release
  std::array<BoundLock, kLockCount> lockKeys_{{
      {Lock::Caps, kLockKeysyms[Lock::Caps]},
      {Lock::Num, kLockKeysyms[Lock::Num]},
      {Lock::Scroll, kLockKeysyms[Lock::Scroll]},
  }};
};

X11Keyboard::Connection::Connection(std::unique_ptr<XcbLink> link)
    : link_(std::move(link)), xcb_(link_->get()) {}

// Everything is asked before any answer is waited for: one wait on a
// connection whose XKB data XCB holds already (a toolkit's), two on a new
// one, where XKB's own answer must come before its requests can be sent.
// A missing XTest is told before a missing XKB. Should either be missing or
// XKB refuse to start, the requests sent after its start are dropped with
// their answers.
void X11Keyboard::Connection::Start() {
  xcb_prefetch_extension_data(xcb_, &xcb_test_id);
  xcb_prefetch_extension_data(xcb_, &xcb_xkb_id);
  const XcbLink::LockNamesAsked names = link_->AskLockNames();
  const std::optional<XcbLink::XkbStartAsked> xkb = link_->AskXkbStart();
  if (!xkb) {
    RequireXTest();
    link_->ThrowNoXkb(kXkbNeededToReadLocks);
  }
  xkbEventBase_ = xkb->eventBase;
  const xcb_void_cookie_t selected = KeptKeyboardState::SelectEvents(xcb_);
  const xcb_xkb_get_map_cookie_t map = AskKeyboardMap();
  const KeptKeyboardState::Asked states = KeptKeyboardState::Ask(xcb_);
  const auto discardAfterStart = [&] {
    for (const unsigned int sequence : {selected.sequence, map.sequence})
      xcb_discard_reply(xcb_, sequence);
    KeptKeyboardState::Discard(xcb_, states);
  };
  try {
    RequireXTest();
  } catch (...) {
    xcb_discard_reply(xcb_, xkb->started.sequence);
    discardAfterStart();
    throw;
  }
  if (!link_->XkbStarted(*xkb)) {
    discardAfterStart();
    link_->ThrowNoXkb(kXkbNeededToReadLocks);
  }
  xcb_discard_reply(xcb_, selected.sequence);
  indicators_ = link_->LockNamesAnswer(names);
  for (BoundLock& key : lockKeys_) key.indicator = indicators_[static_cast<size_t>(key.lock)];
  BindLockKeys(Answer(xcb_xkb_get_map_reply(xcb_, map, nullptr)).get());
  kept_.Take(*link_, states, indicators_);
}

void X11Keyboard::Connection::RequireXTest() {
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(xcb_, &xcb_test_id);
  if (xcb_connection_has_error(xcb_)) link_->EndOnLost();
  if (xtest == nullptr || !xtest->present) {
    throw KeyboardUnavailable("The X display " + QuotedDisplayName(Name().c_str()) +
                              " has no XTEST extension, needed to press the lock keys.");
  }
}

bool X11Keyboard::Connection::NoticeEvent(const xcb_generic_event_t& event) {
  // Every X event starts with its type, the top bit telling a sent event;
  // an XKB event's second byte is its XKB type.
  const int type = event.response_type & 0x7F;
  const int xkbType = reinterpret_cast<const uint8_t*>(&event)[1];
  // The owner's keyboard needs the state's reports too.
  if (kept_.Notice(event, xkbEventBase_)) return xkbType != XCB_XKB_STATE_NOTIFY;
  if (type == XCB_MAPPING_NOTIFY || KeptKeyboardState::TellsNewKeymap(event, xkbEventBase_))
    keymapChanged_ = true;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
  SentKey& sent = sentKeys_[type == XCB_KEY_PRESS ? 0 : 1];
  if (sent.echoed || sent.keycode != key.detail || sent.sequence != event.full_sequence)
    return false;
  sent.echoed = true;
  return true;
}

// Only a connection of our own has its events read here; a borrowed one
// has them read by its owner, who passes them on. AsServed reads the socket
// until it is empty: every report the server sent before is taken.
void X11Keyboard::Connection::ReadOwnEvents(Map map) {
  if (!link_->Owned()) return;
  link_->TakeEvents(map == Map::AsServed,
                    [this](const xcb_generic_event_t& event) { NoticeEvent(event); });
}

// Read from the server each time the map changes: XCB keeps no copy of it.
xcb_xkb_get_map_cookie_t X11Keyboard::Connection::AskKeyboardMap() {
  return xcb_xkb_get_map(xcb_, kCoreKeyboard,
                         XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// A lock's key is one that gives its keysym without Shift or another group.
void X11Keyboard::Connection::BindLockKeys(const xcb_xkb_get_map_reply_t* map) {
  for (BoundLock& key : lockKeys_) {
    key.keycode = 0;
    key.modifiers = 0;
  }
  keymapChanged_ = false;
  if (map == nullptr) return;
  xcb_xkb_get_map_map_t parts{};
  xcb_xkb_get_map_map_unpack(xcb_xkb_get_map_map(map), map->nTypes, map->nKeySyms, map->nKeyActions,
                             map->totalActions, map->totalKeyBehaviors, map->virtualMods,
                             map->totalKeyExplicit, map->totalModMapKeys, map->totalVModMapKeys,
                             map->present, &parts);
  xcb_xkb_key_sym_map_iterator_t syms = xcb_xkb_get_map_map_syms_rtrn_iterator(map, &parts);
  for (int keycode = map->firstKeySym; syms.rem > 0; ++keycode, xcb_xkb_key_sym_map_next(&syms)) {
    if (syms.data->nSyms == 0) continue;
    const xcb_keysym_t first = xcb_xkb_key_sym_map_syms(syms.data)[0];
    for (BoundLock& key : lockKeys_) {
      if (key.keycode == 0 && key.keysym == first)
        key.keycode = static_cast<xcb_keycode_t>(keycode);
    }
  }
  for (xcb_xkb_key_mod_map_iterator_t mods = xcb_xkb_get_map_map_modmap_rtrn_iterator(map, &parts);
       mods.rem > 0; xcb_xkb_key_mod_map_next(&mods)) {
    for (BoundLock& key : lockKeys_) {
      if (key.keycode != 0 && key.keycode == mods.data->keycode) key.modifiers = mods.data->mods;
    }
  }
}

// A new map may lock other modifiers with the same keys, name the lights
// anew, or come with a new keyboard whose state and lights no report told.
void X11Keyboard::Connection::BindLockKeys(Map map) {
  ReadOwnEvents(map);
  if (!keymapChanged_) return;
  const xcb_xkb_get_map_cookie_t asked = AskKeyboardMap();
  const KeptKeyboardState::Asked states = KeptKeyboardState::Ask(xcb_);
  BindLockKeys(Answer(xcb_xkb_get_map_reply(xcb_, asked, nullptr)).get());
  kept_.Take(*link_, states, indicators_);
}

const BoundLock& X11Keyboard::Connection::BoundLockOf(Lock lock, Map map) {
  BindLockKeys(map);
  return lockKeys_[static_cast<size_t>(lock)];
}

// Without its key, or without a modifier bound to it, the lock is what its
// light shows.
bool X11Keyboard::Connection::IsLockOn(const BoundLock& key) const {
  if (key.keycode == 0 || key.modifiers == 0) return kept_.Light(key.lock).value_or(false);
  return (kept_.LockedModifiers() & key.modifiers) != 0;
}

void X11Keyboard::Connection::SyncAfter(const BoundLock& key) {
  if (key.keycode == 0 || key.modifiers == 0) {
    kept_.SyncLights(*link_);
  } else {
    kept_.SyncModifiers(*link_);
  }
}

// The server gives the effective mask of the modifiers the light shows
// locked: the real ones, and those the virtual ones (Num Lock's) are bound
// to now.
bool X11Keyboard::Connection::SetLockWithoutKey(const BoundLock& key, bool on) {
  if (const std::optional<Indicator> light = link_->ReadIndicator(key.indicator)) {
    const uint8_t modifiers =
        (light->map.whichMods & XCB_XKB_IM_MODS_WHICH_USE_LOCKED) != 0 ? light->map.mods : 0;
    if (modifiers != 0) {
      xcb_xkb_latch_lock_state(xcb_, kCoreKeyboard, modifiers, on ? modifiers : 0, 0, 0, 0, 0, 0);
    } else {
      link_->SetIndicator(key.indicator, on);
    }
  }
  // Without its key the lock is its light, which follows the modifiers.
  kept_.SyncLights(*link_);
  // A light that neither can change (one driven by something else) reads
  // as it was.
  return IsLockOn(key) == on;
}

AllLockStates X11Keyboard::Connection::ReadLockStates() {
  BindLockKeys(Map::AsServed);
  AllLockStates states{};
  for (const BoundLock& key : lockKeys_) states[static_cast<size_t>(key.lock)] = IsLockOn(key);
  return states;
}

// A press is always followed by its release: it goes out with it, in one
// write, as the server handles the connection's requests in order. The
// release waits for the server, asking it what the key changed, so the
// next reading already shows the new state: one round trip per toggle.
void X11Keyboard::Connection::SendKeyEvent(const BoundLock& key, bool press) {
  const xcb_void_cookie_t sent =
      xcb_test_fake_input(xcb_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key.keycode,
                          XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  sentKeys_[press ? 0 : 1] = {key.keycode, sent.sequence, false};
  // With no modifier bound the key toggles nothing, so its light is ours to flip.
  if (press && key.modifiers == 0) {
    if (const std::optional<bool> light = kept_.Light(key.lock))
      link_->SetIndicator(key.indicator, !*light);
  }
  if (!press) SyncAfter(key);
}

X11Keyboard::X11Keyboard(const char* displayName, TellUser tell)
    : X11Keyboard(std::make_unique<XcbLink>(displayName), std::move(tell)) {}

X11Keyboard::X11Keyboard(std::unique_ptr<XcbLink> link, TellUser tell)
    : connection_(std::make_unique<Connection>(std::move(link))),
      blinkers_(connection_->Link(), std::move(tell)) {
  // After the blinkers have asked their names: the start's wait takes
  // their answers too.
  connection_->Start();
}

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::NoticeEvent(const void* xcbEvent) {
  return connection_->NoticeEvent(*static_cast<const xcb_generic_event_t*>(xcbEvent));
}

AllLockStates X11Keyboard::ReadAll() { return connection_->ReadLockStates(); }

bool X11Keyboard::HasKey(Lock lock) {
  return connection_->BoundLockOf(lock, Connection::Map::AsServed).keycode != 0;
}

bool X11Keyboard::IsOn(Lock lock) {
  return connection_->IsLockOn(connection_->BoundLockOf(lock, Connection::Map::AsServed));
}

bool X11Keyboard::SetWithoutKey(Lock lock, bool on) {
  return connection_->SetLockWithoutKey(connection_->BoundLockOf(lock, Connection::Map::AsServed),
                                        on);
}

AllLockStates X11Keyboard::JoinBlinkers(const AllLockStates& now) {
  return blinkers_.Join([&](const std::optional<AllLockStates>&) { return now; });
}

void X11Keyboard::LeaveBlinkers() { blinkers_.Leave(); }

// A press goes to the key the server's map has now; its release to the
// same key, unless an event read since moved it.
void X11Keyboard::Press(Lock lock) {
  const BoundLock& key = connection_->BoundLockOf(lock, Connection::Map::AsServed);
  if (key.keycode != 0) connection_->SendKeyEvent(key, true);
}

void X11Keyboard::Release(Lock lock) {
  const BoundLock& key = connection_->BoundLockOf(lock, Connection::Map::AsHeard);
  if (key.keycode != 0) connection_->SendKeyEvent(key, false);
}

}  // namespace tindrel
