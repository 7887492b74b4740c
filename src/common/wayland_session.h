#pragma once

#include <string_view>

namespace tindrel {

// The display a Wayland client connects to when WAYLAND_DISPLAY is not set.
inline constexpr std::string_view kDefaultWaylandDisplay = "wayland-0";

// A session is a Wayland one when it names its Wayland display
// (WAYLAND_DISPLAY) or its login says so (XDG_SESSION_TYPE).
inline bool IsWaylandSession(std::string_view waylandDisplay, std::string_view sessionType) {
  return !waylandDisplay.empty() || sessionType == "wayland";
}

}  // namespace tindrel
