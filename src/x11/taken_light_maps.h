#pragma once

#include <array>
#include <optional>

#include "x11/xcb_link.h"

namespace tindrel {

// The indicator maps that runs blinking the lights without their locks have
// taken, each kept on the X server (a property of the first screen's root
// window per lock) from just before it is taken until it is put back: any
// run, or a watchdog, can then put back what another run took, and a run
// starting after one killed with its watchdog finds what they left.
class TakenLightMaps {
 public:
  explicit TakenLightMaps(const XcbLink& link);

  // The map taken from the lock's indicator; nothing where none is held.
  std::optional<IndicatorMap> Taken(size_t lock) const;
  void Take(size_t lock, const IndicatorMap& map) const;
  void Forget(size_t lock) const;

 private:
  const XcbLink& link_;
  xcb_window_t root_;
  std::array<xcb_atom_t, kLockCount> names_{};
};

}  // namespace tindrel
