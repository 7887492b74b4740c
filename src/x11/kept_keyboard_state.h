#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "x11/xcb_link.h"

namespace tindrel {

// The core keyboard's locked modifiers and lights, as the server tells one
// connection: read once, then kept from XKB's report of each change, so
// that reading them asks the server nothing.
//
// A reply read later (a sync that asks the state) is newer than every
// report the server sent before it; those still on their way to the reader
// when it comes are passed over by their sequence numbers, which tell the
// last request the server had handled when it sent each.
class KeptKeyboardState {
 public:
  // Selects the XKB events that keep it, and those of a new keyboard or a
  // new keyboard map (which come with lights and names of their own) with
  // all their details. Of the events that keep it only the details it needs
  // change: what else the connection's owner selected of them stays
  // selected.
  static xcb_void_cookie_t SelectEvents(xcb_connection_t* xcb);
  // True for XKB's report of a new keyboard or a new keyboard map.
  static bool TellsNewKeymap(const xcb_generic_event_t& event, uint8_t eventBase);

  // The requests of a reading from scratch, sent together.
  struct Asked {
    xcb_xkb_get_state_cookie_t state;
    xcb_xkb_get_indicator_state_cookie_t lights;
    xcb_xkb_get_names_cookie_t lightNames;
  };
  static Asked Ask(xcb_connection_t* xcb);
  // Waits for their answers; names tells which lights are the locks'.
  void Take(const XcbLink& link, const Asked& asked, const LockNames& names);
  // Discards the answers of requests that will not be read.
  static void Discard(xcb_connection_t* xcb, const Asked& asked);

  // Takes the event if it is one of XKB's reports that keep the state
  // (eventBase: XKB's first event number); true for those.
  bool Notice(const xcb_generic_event_t& event, uint8_t eventBase);

  // Each waits until the server has handled every request sent before,
  // and keeps the locked modifiers (the lights) it has then: one round trip.
  void SyncModifiers(const XcbLink& link);
  void SyncLights(const XcbLink& link);

  uint8_t LockedModifiers() const { return lockedModifiers_; }
  // Nothing when the keyboard has no light of the lock's name.
  std::optional<bool> Light(Lock lock) const;

 private:
  // sequence: the full sequence number of the request answered.
  void TakeModifiers(const xcb_xkb_get_state_reply_t& reply, uint32_t sequence);
  void TakeLights(const xcb_xkb_get_indicator_state_reply_t& reply, uint32_t sequence);

  uint8_t lockedModifiers_ = 0;
  uint32_t lights_ = 0;
  // Each lock's light by its index in lights_; none where it has none.
  std::array<std::optional<unsigned>, kLockCount> lightIndex_{};
  // The sequence numbers of the replies taken last: reports sent before
  // them are older.
  uint32_t modifiersAnswered_ = 0;
  uint32_t lightsAnswered_ = 0;
};

}  // namespace tindrel
