/*
 * Keeps one property per lock on the first screen's root window, named by the prefix and the
 * lock's name and holding a taken indicator map's raw bytes. The constructor sends all the name
 * requests before waiting for any answer. Take writes a map, Taken reads it back and checks it,
 * and Forget deletes it.
 */
#include "x11/taken_light_maps.h"

#include <cstring>
#include <string>

namespace tindrel {

namespace {

constexpr std::string_view kPrefix = "_TINDREL_TAKEN_MAP_";

}  // namespace

TakenLightMaps::TakenLightMaps(const XcbLink& link)
    : link_(link), root_(xcb_setup_roots_iterator(xcb_get_setup(link.get())).data->root) {
  std::array<xcb_intern_atom_cookie_t, kLockCount> asked{};
  for (size_t lock = 0; lock < kLockCount; ++lock) {
    const std::string name = std::string(kPrefix) + std::string(kKeyboardLocks[lock].name);
    // only_if_exists is 0, so the server creates each name when it does not exist yet.
    asked[lock] = xcb_intern_atom(link.get(), 0, static_cast<uint16_t>(name.size()), name.data());
  }
  for (size_t lock = 0; lock < kLockCount; ++lock) {
    const ReplyPtr<xcb_intern_atom_reply_t> atom =
        link.Answer(xcb_intern_atom_reply(link.get(), asked[lock], nullptr));
    // Where the name cannot be had, the lock's name is NONE.
    names_[lock] = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }
}

// Of its own type, as only this program reads it back.
std::optional<IndicatorMap> TakenLightMaps::Taken(size_t lock) const {
  // The length is in 32-bit units, rounded up to cover the whole map. The property's type is its
  // own name.
  const ReplyPtr<xcb_get_property_reply_t> held = link_.Answer(
      xcb_get_property_reply(link_.get(),
                             xcb_get_property(link_.get(), 0, root_, names_[lock], names_[lock], 0,
                                              (sizeof(IndicatorMap) + 3) / 4),
                             nullptr));
  // A missing property, or anything other than exactly one map's bytes of that type and format 8,
  // counts as none held.
  if (!held || held->type != names_[lock] || held->format != 8 ||
      xcb_get_property_value_length(held.get()) != static_cast<int>(sizeof(IndicatorMap))) {
    return std::nullopt;
  }
  IndicatorMap map;
  std::memcpy(&map, xcb_get_property_value(held.get()), sizeof map);
  return map;
}

void TakenLightMaps::Take(size_t lock, const IndicatorMap& map) const {
  // Not waited for: the request goes out with the connection's next write.
  xcb_change_property(link_.get(), XCB_PROP_MODE_REPLACE, root_, names_[lock], names_[lock], 8,
                      sizeof map, &map);
}

void TakenLightMaps::Forget(size_t lock) const {
  xcb_delete_property(link_.get(), root_, names_[lock]);
}

}  // namespace tindrel
