/*
 * Holds one XCB connection, either opened here or lent by a front end, and ends the process with
 * one stderr line once that connection is lost. The destructor closes only a connection that was
 * opened here, and an empty endOnLost_ is what marks it as such. Most requests come in Ask/Answer
 * pairs: several can be sent first and their replies collected in a single wait. Answer checks
 * every reply, so a lost connection is found wherever a reply comes back empty.
 */
#include "x11/xcb_link.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "ports/keyboard.h"
#include "x11/x_display_name.h"

namespace tindrel {

namespace {

// A write to a server that has gone raises SIGPIPE, which would end the
// process silently before the loss can be told. A handler the program
// installed itself is left alone.
void IgnoreBrokenPipes() {
  // Only the default disposition is replaced; if reading the current one fails, the setting is
  // left as it is.
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
}

xcb_connection_t* Connect(const char* displayName) {
  // xcb_connect returns an errored connection rather than null, and that connection must still be
  // disconnected before the throw.
  xcb_connection_t* xcb = xcb_connect(displayName, nullptr);
  if (xcb_connection_has_error(xcb)) {
    xcb_disconnect(xcb);
    throw KeyboardUnavailable(UnopenedDisplayReason(displayName));
  }
  return xcb;
}

}  // namespace

void ReportLostDisplay(const char* displayName) {
  std::fprintf(stderr, "%s: lost the connection to the X display %s; ending.\n",
               program_invocation_short_name, displayName);
}

// SIGPIPE is changed only after the connect succeeds, so a failed open leaves the process's
// signals untouched.
XcbLink::XcbLink(const char* displayName)
    : xcb_(Connect(displayName)), name_(DisplayNameInUse(displayName)) {
  IgnoreBrokenPipes();
}

XcbLink::XcbLink(xcb_connection_t* lent, std::string name, std::function<void()> endOnLost)
    : xcb_(lent), name_(std::move(name)), endOnLost_(std::move(endOnLost)) {
  IgnoreBrokenPipes();
}

// A lent connection stays open for its owner; the flush sends queued requests that expect no
// reply, such as indicator settings.
XcbLink::~XcbLink() {
  if (!Owned()) return;
  xcb_flush(xcb_);
  xcb_disconnect(xcb_);
}

// On a lent connection the owner's callback runs first; if it returns, the report is printed and
// _exit ends the process without running destructors.
void XcbLink::EndOnLost() const {
  if (endOnLost_) endOnLost_();
  ReportLostDisplay(name_.c_str());
  _exit(1);
}

void XcbLink::Sync() const {
  // A GetInputFocus round trip is answered only after everything sent before it, and its reply is
  // thrown away.
  Answer(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr));
}

void XcbLink::TakeEvents(bool fromSocket,
                         const std::function<void(const xcb_generic_event_t&)>& each) const {
  // XCB reads the socket only once its queue is empty.
  const auto next = fromSocket ? xcb_poll_for_event : xcb_poll_for_queued_event;
  while (xcb_generic_event_t* event = next(xcb_)) {
    // Each event is freed as soon as `each` returns, so a handler must not keep a reference to it.
    each(*event);
    std::free(event);
  }
  // Polling also returns null on an error, so the connection is checked once the loop stops.
  if (xcb_connection_has_error(xcb_)) EndOnLost();
}

xcb_xkb_get_named_indicator_cookie_t XcbLink::AskIndicator(xcb_atom_t name) const {
  return xcb_xkb_get_named_indicator(xcb_, kCoreKeyboard, XCB_XKB_LED_CLASS_DFLT_XI_CLASS,
                                     XCB_XKB_ID_DFLT_XI_ID, name);
}

std::optional<Indicator> XcbLink::IndicatorAnswer(
    xcb_xkb_get_named_indicator_cookie_t asked) const {
  const ReplyPtr<xcb_xkb_get_named_indicator_reply_t> light =
      Answer(xcb_xkb_get_named_indicator_reply(xcb_, asked, nullptr));
  if (!light || !light->found) return std::nullopt;
  return Indicator{
      light->on != 0,
      {light->map_flags, light->map_whichGroups, light->map_groups, light->map_whichMods,
       light->map_mods, light->map_realMods, light->map_vmod, light->map_ctrls}};
}

void XcbLink::SetNamedIndicator(xcb_atom_t name, std::optional<bool> on,
                                const IndicatorMap* map) const {
  // With no map the fields are sent as zeros, but the set-map flag is 0, so the server ignores
  // them; an empty `on` likewise sends 0 as the flag for changing the light.
  const IndicatorMap given = map != nullptr ? *map : IndicatorMap{};
  xcb_xkb_set_named_indicator(
      xcb_, kCoreKeyboard, XCB_XKB_LED_CLASS_DFLT_XI_CLASS, XCB_XKB_ID_DFLT_XI_ID, name, on ? 1 : 0,
      on.value_or(false) ? 1 : 0, map != nullptr ? 1 : 0, 0, given.flags, given.whichGroups,
      given.groups, given.whichMods, given.realMods, given.vmods, given.ctrls);
}

std::optional<XcbLink::XkbStartAsked> XcbLink::AskXkbStart() const {
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(xcb_, &xcb_xkb_id);
  // When XKB is absent, no request is sent at all.
  if (xkb == nullptr || !xkb->present) return std::nullopt;
  return XkbStartAsked{xkb->first_event,
                       xcb_xkb_use_extension(xcb_, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION)};
}

bool XcbLink::XkbStarted(const XkbStartAsked& asked) const {
  const ReplyPtr<xcb_xkb_use_extension_reply_t> used =
      Answer(xcb_xkb_use_extension_reply(xcb_, asked.started, nullptr));
  // A refused request gives a null reply and counts as not started.
  return used && used->supported;
}

uint8_t XcbLink::StartXkb(std::string_view neededTo) const {
  const std::optional<XkbStartAsked> asked = AskXkbStart();
  if (!asked || !XkbStarted(*asked)) ThrowNoXkb(neededTo);
  return asked->eventBase;
}

void XcbLink::ThrowNoXkb(std::string_view neededTo) const {
  throw KeyboardUnavailable("The X display " + QuotedDisplayName(name_.c_str()) +
                            " has no usable XKEYBOARD extension, needed to " +
                            std::string(neededTo) + ".");
}

XcbLink::LockNamesAsked XcbLink::AskLockNames() const {
  LockNamesAsked asked{};
  for (size_t lock = 0; lock < kLockCount; ++lock) {
    const std::string_view name = kKeyboardLocks[lock].name;
    // With only_if_exists 0, the server creates any atom it lacks.
    asked[lock] = xcb_intern_atom(xcb_, 0, static_cast<uint16_t>(name.size()), name.data());
  }
  return asked;
}

LockNames XcbLink::LockNamesAnswer(const LockNamesAsked& asked) const {
  LockNames names{};
  for (size_t lock = 0; lock < kLockCount; ++lock) {
    const ReplyPtr<xcb_intern_atom_reply_t> atom =
        Answer(xcb_intern_atom_reply(xcb_, asked[lock], nullptr));
    // Only a refused request leaves XCB_ATOM_NONE for its lock.
    names[lock] = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }
  return names;
}

}  // namespace tindrel
