/*
 * Reads the lock states KWin gives a program over a Wayland connection of its own, from interface
 * tables written out by hand. Connect asks for the registry, and OnGlobal binds
 * org_kde_kwin_keystate during the first round trip. Connect then asks for the states, and a
 * second round trip brings them in before fetched_ is set. From then on OnStateChanged counts
 * every change of a key's locked flag. Update takes in what is queued without blocking;
 * AwaitCompositor blocks for one round trip.
 */
#include "portal/kwin_key_states.h"

#include <wayland-client-core.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace tindrel {

namespace {

// The registry's and the key states' wire formats, written out here as the
// code a protocol generator would give, for the two calls and two events
// this class uses.
constexpr uint32_t kGetRegistry = 1;  // wl_display
// Opcodes are indexes into an interface's requests: bind is the registry's first, fetchStates the
// key state's only one.
constexpr uint32_t kBind = 0;         // wl_registry
constexpr uint32_t kFetchStates = 0;  // org_kde_kwin_keystate
// Only this state value counts as locked; every other value reads as unlocked.
constexpr unsigned kLocked = 2;       // its state "locked"
constexpr const char* kKeyStateName = "org_kde_kwin_keystate";

// Untyped arguments: libwayland takes the list without const.
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};
// In these signatures u is an unsigned integer, s a string and n a new object, so bind carries the
// global's name, the interface name, the version and the new proxy.
const wl_message kRegistryRequests[] = {{"bind", "usun", kNoTypes}};
const wl_message kRegistryEvents[] = {{"global", "usu", kNoTypes},
                                      {"global_remove", "u", kNoTypes}};
const wl_interface kRegistryInterface = {"wl_registry",     1, 1,
                                         kRegistryRequests, 2, kRegistryEvents};
const wl_message kKeyStateRequests[] = {{"fetchStates", "", kNoTypes}};
const wl_message kKeyStateEvents[] = {{"stateChanged", "uu", kNoTypes}};
const wl_interface kKeyStateInterface = {kKeyStateName,     1, 1,
                                         kKeyStateRequests, 1, kKeyStateEvents};

// A listener is the array of the event handlers in the order of the events.
using Handler = void (*)(void);

}  // namespace

std::unique_ptr<KwinKeyStates> KwinKeyStates::Connect() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') return nullptr;
  wl_display* display = wl_display_connect(name);
  if (display == nullptr) return nullptr;
  wl_proxy* registry = wl_proxy_marshal_flags(reinterpret_cast<wl_proxy*>(display), kGetRegistry,
                                              &kRegistryInterface, 1, 0, nullptr);
  // The object is made before the first round trip, so its listener is on the registry when the
  // globals arrive. Every early return below frees the connection through this unique_ptr.
  std::unique_ptr<KwinKeyStates> states(new KwinKeyStates(display, registry));
  // The globals, then the first states.
  if (wl_display_roundtrip(display) < 0 || states->keyState_ == nullptr) return nullptr;
  wl_proxy_marshal_flags(states->keyState_, kFetchStates, nullptr, 1, 0);
  if (wl_display_roundtrip(display) < 0) return nullptr;
  // Set only once the answer to fetchStates is in, so the first states fill locked_ without
  // counting as changes.
  states->fetched_ = true;
  return states;
}

KwinKeyStates::KwinKeyStates(wl_display* display, wl_proxy* registry)
    : display_(display), registry_(registry) {
  static const Handler kListener[] = {reinterpret_cast<Handler>(OnGlobal),
                                      reinterpret_cast<Handler>(OnGlobalRemove)};
  wl_proxy_add_listener(registry_, const_cast<Handler*>(kListener), this);
}

KwinKeyStates::~KwinKeyStates() {
  if (keyState_ != nullptr) wl_proxy_destroy(keyState_);
  wl_proxy_destroy(registry_);
  wl_display_disconnect(display_);
}

bool KwinKeyStates::Update() {
  // prepare_read fails while events are already queued, so those are dispatched first, as
  // libwayland requires before reading.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  pollfd socket{wl_display_get_fd(display_), POLLIN, 0};
  // A zero timeout only checks for data; when there is none, the read is cancelled so that later
  // reads can still be prepared.
  if (poll(&socket, 1, 0) > 0) {
    if (wl_display_read_events(display_) < 0) return false;
  } else {
    wl_display_cancel_read(display_);
  }
  return wl_display_dispatch_pending(display_) >= 0;
}

bool KwinKeyStates::AwaitCompositor() { return wl_display_roundtrip(display_) >= 0; }

void KwinKeyStates::OnGlobal(void* self, wl_proxy* registry, unsigned name, const char* interface,
                             unsigned /*version*/) {
  auto* states = static_cast<KwinKeyStates*>(self);
  // Only the first keystate global is bound, always at version 1.
  if (std::strcmp(interface, kKeyStateName) != 0 || states->keyState_ != nullptr) return;
  states->keyState_ = wl_proxy_marshal_flags(registry, kBind, &kKeyStateInterface, 1, 0, name,
                                             kKeyStateName, 1u, nullptr);
  static const Handler kListener[] = {reinterpret_cast<Handler>(OnStateChanged)};
  wl_proxy_add_listener(states->keyState_, const_cast<Handler*>(kListener), self);
}

void KwinKeyStates::OnStateChanged(void* self, wl_proxy*, unsigned key, unsigned state) {
  auto* states = static_cast<KwinKeyStates*>(self);
  // Keys beyond the three known ones are ignored, which keeps the index in range.
  if (key >= kKeyCount) return;
  const bool locked = state == kLocked;
  // A Caps Lock locked by hand after Connect turns locked_ from false to true and raises
  // changes_[kCapsLock] to 1; a repeat of the same state counts nothing.
  if (states->fetched_ && locked != states->locked_[key]) ++states->changes_[key];
  states->locked_[key] = locked;
}

}  // namespace tindrel
