#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// XCB's XKB header names a field "explicit", a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include "ports/locks.h"

namespace tindrel {

// The keyboard whose locks and lights the XKB requests ask about.
inline constexpr xcb_xkb_device_spec_t kCoreKeyboard = XCB_XKB_ID_USE_CORE_KBD;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// How a named XKB indicator is driven, as the server gives and takes it.
struct IndicatorMap {
  uint8_t flags = 0;
  uint8_t whichGroups = 0;
  uint8_t groups = 0;
  uint8_t whichMods = 0;
  uint8_t mods = 0;  // the effective mask; the server works it out again
  uint8_t realMods = 0;
  uint16_t vmods = 0;
  uint32_t ctrls = 0;
};

// A named XKB indicator of the core keyboard.
struct Indicator {
  bool on;
  IndicatorMap map;
};

// The atoms that name the locks' indicators, in the order of kKeyboardLocks
// (XKB names a lock's indicator as users name the lock); XCB_ATOM_NONE
// where the server gave none.
using LockNames = std::array<xcb_atom_t, kLockCount>;

// An XCB connection to an X display, the process's own or one lent to it,
// and the way the process ends once it is lost: with one line on stderr,
// named after the program that runs.
class XcbLink {
 public:
  // Connects to the display (nullptr: $DISPLAY). Throws KeyboardUnavailable
  // when it cannot.
  explicit XcbLink(const char* displayName);
  // Lends the connection; endOnLost tells of its loss and ends the process.
  XcbLink(xcb_connection_t* lent, std::string name, std::function<void()> endOnLost);
  ~XcbLink();
  XcbLink(const XcbLink&) = delete;
  XcbLink& operator=(const XcbLink&) = delete;

  xcb_connection_t* get() const { return xcb_; }
  bool Owned() const { return !endOnLost_; }
  const std::string& Name() const { return name_; }
  [[noreturn]] void EndOnLost() const;

  // The reply, freed with its owner; nullptr for a request the server
  // refused. A connection lost on the way ends the process.
  template <typename Reply>
  ReplyPtr<Reply> Answer(Reply* reply) const {
    if (reply == nullptr && xcb_connection_has_error(xcb_)) EndOnLost();
    return ReplyPtr<Reply>(reply);
  }
  // Waits until the server has handled every request sent before.
  void Sync() const;
  // Hands each event come to `each`: all XCB holds and, where fromSocket,
  // then all that waits on the socket (no request). A connection lost ends
  // the process.
  void TakeEvents(bool fromSocket,
                  const std::function<void(const xcb_generic_event_t&)>& each) const;

  // XKB's start, in two steps so that other requests can go between them
  // and be answered in the same wait. Asking waits for XCB's data on the
  // extension unless it holds them already (prefetched, they come in the
  // same wait); a server without XKB is asked nothing.
  struct XkbStartAsked {
    uint8_t eventBase;  // XKB's first event number
    xcb_xkb_use_extension_cookie_t started;
  };
  std::optional<XkbStartAsked> AskXkbStart() const;
  bool XkbStarted(const XkbStartAsked& asked) const;
  // Both steps at once; XKB's first event number.
  uint8_t StartXkb(std::string_view neededTo) const;
  // "The X display … has no usable XKEYBOARD extension, needed to <neededTo>."
  [[noreturn]] void ThrowNoXkb(std::string_view neededTo) const;

  using LockNamesAsked = std::array<xcb_intern_atom_cookie_t, kLockCount>;
  LockNamesAsked AskLockNames() const;
  LockNames LockNamesAnswer(const LockNamesAsked& asked) const;
  LockNames ReadLockNames() const { return LockNamesAnswer(AskLockNames()); }

  xcb_xkb_get_named_indicator_cookie_t AskIndicator(xcb_atom_t name) const;
  // Nothing when the keyboard has no indicator of that name.
  std::optional<Indicator> IndicatorAnswer(xcb_xkb_get_named_indicator_cookie_t asked) const;
  std::optional<Indicator> ReadIndicator(xcb_atom_t name) const {
    return IndicatorAnswer(AskIndicator(name));
  }
  // Sets the light, its map with it where one is given.
  void SetIndicator(xcb_atom_t name, bool on, const IndicatorMap* map = nullptr) const {
    SetNamedIndicator(name, on, map);
  }
  // Gives the indicator the map, leaving its light as the map makes it.
  void SetIndicatorMap(xcb_atom_t name, const IndicatorMap& map) const {
    SetNamedIndicator(name, std::nullopt, &map);
  }

 private:
  // The light where one is given, the map where one is given.
  void SetNamedIndicator(xcb_atom_t name, std::optional<bool> on, const IndicatorMap* map) const;

  xcb_connection_t* xcb_;
  std::string name_;
  std::function<void()> endOnLost_;  // empty: the connection is ours
};

// Tells that the connection to the display is lost, on stderr.
void ReportLostDisplay(const char* displayName);

}  // namespace tindrel
