/*
 * Keeps the core keyboard's locked modifiers and lights as one connection sees them. SelectEvents
 * asks XKB for the reports, Ask sends the three readings together and Take waits for their
 * answers. After that, Notice updates the kept values from each report. Each reply taken records
 * its request's sequence number, and Notice skips any report sent before that reply, so reports
 * already on their way cannot undo a sync. Take also finds each lock's light by matching the lock
 * names against the keyboard's indicator names.
 */
#include "x11/kept_keyboard_state.h"

namespace tindrel {

namespace {

// Every one of the 32 lights, both in which lights the selection affects and in which are
// reported.
constexpr uint32_t kAllLights = 0xFFFFFFFF;
// Every map part, both in the parts whose selection changes and in those reported.
constexpr uint16_t kAllMapParts = 0xFF;
// Only the modifier-lock part and the lights are selected for these, through the details set in
// SelectEvents.
constexpr uint16_t kKeptEvents =
    XCB_XKB_EVENT_TYPE_STATE_NOTIFY | XCB_XKB_EVENT_TYPE_INDICATOR_STATE_NOTIFY;
constexpr uint16_t kKeymapEvents =
    XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;

// An XKB event's second byte is its XKB type.
uint8_t XkbType(const xcb_generic_event_t& event) {
  return reinterpret_cast<const uint8_t*>(&event)[1];
}

// A report is older than a reply when it was sent before the request
// answered. XCB widens the 16 bits of the wire to the connection's full
// count, which lets the two lie any number of requests apart (a window's
// connection can make tens of thousands, drawing and following the
// pointer, between two of the keyboard's replies); that count wraps too,
// after four billion.
bool SentBefore(uint32_t reported, uint32_t answered) {
  // Subtracting in 32 bits and reading the result as signed handles the wrap. For example,
  // reported 5 and answered 10 give 0xFFFFFFFB, which is -5, so the report is older. Reported 2
  // and answered 0xFFFFFFFE give 4, so a report sent just after the count wrapped still counts as
  // newer.
  return static_cast<int32_t>(reported - answered) < 0;
}

}  // namespace

xcb_void_cookie_t KeptKeyboardState::SelectEvents(xcb_connection_t* xcb) {
  xcb_xkb_select_events_details_t details{};
  details.affectState = XCB_XKB_STATE_PART_MODIFIER_LOCK;
  details.stateDetails = XCB_XKB_STATE_PART_MODIFIER_LOCK;
  details.affectIndicatorState = kAllLights;
  details.indicatorStateDetails = kAllLights;
  // Nothing is cleared. The keymap events are in selectAll, so they come with every detail. The
  // kept events change only the details set above.
  return xcb_xkb_select_events_aux_checked(xcb, kCoreKeyboard, kKeymapEvents | kKeptEvents, 0,
                                           kKeymapEvents, kAllMapParts, kAllMapParts, &details);
}

bool KeptKeyboardState::TellsNewKeymap(const xcb_generic_event_t& event, uint8_t eventBase) {
  // The top bit of response_type marks an event sent by another client. It is masked so that such
  // events still match.
  return (event.response_type & 0x7F) == eventBase &&
         (XkbType(event) == XCB_XKB_MAP_NOTIFY || XkbType(event) == XCB_XKB_NEW_KEYBOARD_NOTIFY);
}

KeptKeyboardState::Asked KeptKeyboardState::Ask(xcb_connection_t* xcb) {
  return {xcb_xkb_get_state(xcb, kCoreKeyboard), xcb_xkb_get_indicator_state(xcb, kCoreKeyboard),
          xcb_xkb_get_names(xcb, kCoreKeyboard, XCB_XKB_NAME_DETAIL_INDICATOR_NAMES)};
}

void KeptKeyboardState::Discard(xcb_connection_t* xcb, const Asked& asked) {
  // Each reply is dropped by its sequence number, so XCB does not hold it for a read that never
  // comes.
  for (const unsigned int sequence :
       {asked.state.sequence, asked.lights.sequence, asked.lightNames.sequence})
    xcb_discard_reply(xcb, sequence);
}

// The names come as one atom for each light that has a name, in the order
// of the lights.
void KeptKeyboardState::Take(const XcbLink& link, const Asked& asked, const LockNames& names) {
  xcb_connection_t* xcb = link.get();
  // Where no reply comes, the kept modifiers and their sequence number stay as they were.
  if (const auto state = link.Answer(xcb_xkb_get_state_reply(xcb, asked.state, nullptr)))
    TakeModifiers(*state, asked.state.sequence);
  if (const auto lights =
          link.Answer(xcb_xkb_get_indicator_state_reply(xcb, asked.lights, nullptr)))
    TakeLights(*lights, asked.lights.sequence);
  // Cleared before the names are read, so a failed reading leaves every lock without a light
  // instead of with an old index.
  lightIndex_ = {};
  const auto named = link.Answer(xcb_xkb_get_names_reply(xcb, asked.lightNames, nullptr));
  if (!named) return;
  xcb_xkb_get_names_value_list_t values{};
  xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(named.get()), named->nTypes,
                                      named->indicators, named->virtualMods, named->groupNames,
                                      named->nKeys, named->nKeyAliases, named->nRadioGroups,
                                      named->which, &values);
  // indicatorNames holds one atom for each set bit of indicators, so the pointer moves only past
  // named lights. With indicators 0b101, light 0 takes the first atom and light 2 the second.
  const xcb_atom_t* atom = values.indicatorNames;
  for (unsigned index = 0; index < 32; ++index) {
    if ((named->indicators & (1u << index)) == 0) continue;
    for (size_t lock = 0; lock < kLockCount; ++lock) {
      // A lock whose name is NONE matches nothing. Where two lights carry a lock's name, the lower
      // index is kept.
      if (names[lock] != XCB_ATOM_NONE && names[lock] == *atom && !lightIndex_[lock])
        lightIndex_[lock] = index;
    }
    ++atom;
  }
}

bool KeptKeyboardState::Notice(const xcb_generic_event_t& event, uint8_t eventBase) {
  if ((event.response_type & 0x7F) != eventBase) return false;
  switch (XkbType(event)) {
    case XCB_XKB_STATE_NOTIFY:
      // An older report is passed over but still returns true, so the caller treats it as taken.
      if (!SentBefore(event.full_sequence, modifiersAnswered_))
        lockedModifiers_ = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event).lockedMods;
      return true;
    case XCB_XKB_INDICATOR_STATE_NOTIFY:
      if (!SentBefore(event.full_sequence, lightsAnswered_))
        lights_ = reinterpret_cast<const xcb_xkb_indicator_state_notify_event_t&>(event).state;
      return true;
    // Any other XKB type, including the keymap reports, returns false so the caller can handle it.
    default: return false;
  }
}

void KeptKeyboardState::SyncModifiers(const XcbLink& link) {
  xcb_connection_t* xcb = link.get();
  // Waiting at once means the reply follows every request sent before it, and its sequence number
  // then outdates every report sent earlier.
  const xcb_xkb_get_state_cookie_t asked = xcb_xkb_get_state(xcb, kCoreKeyboard);
  if (const auto state = link.Answer(xcb_xkb_get_state_reply(xcb, asked, nullptr)))
    TakeModifiers(*state, asked.sequence);
}

void KeptKeyboardState::SyncLights(const XcbLink& link) {
  xcb_connection_t* xcb = link.get();
  const xcb_xkb_get_indicator_state_cookie_t asked =
      xcb_xkb_get_indicator_state(xcb, kCoreKeyboard);
  if (const auto lights = link.Answer(xcb_xkb_get_indicator_state_reply(xcb, asked, nullptr)))
    TakeLights(*lights, asked.sequence);
}

std::optional<bool> KeptKeyboardState::Light(Lock lock) const {
  const std::optional<unsigned> index = lightIndex_[static_cast<size_t>(lock)];
  if (!index) return std::nullopt;
  // lights_ is a mask indexed by light: with index 1 and lights_ 0b10 the light is on.
  return (lights_ & (1u << *index)) != 0;
}

void KeptKeyboardState::TakeModifiers(const xcb_xkb_get_state_reply_t& reply, uint32_t sequence) {
  lockedModifiers_ = reply.lockedMods;
  // Recorded so that Notice can skip reports older than this reply.
  modifiersAnswered_ = sequence;
}

void KeptKeyboardState::TakeLights(const xcb_xkb_get_indicator_state_reply_t& reply,
                                   uint32_t sequence) {
  lights_ = reply.state;
  lightsAnswered_ = sequence;
}

}  // namespace tindrel
