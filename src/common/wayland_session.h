#pragma once

#include <string>
#include <string_view>

#include "common/environment_variable.h"

namespace tindrel {

// The display a Wayland client connects to when WAYLAND_DISPLAY is not set.
inline constexpr std::string_view kDefaultWaylandDisplay = "wayland-0";

// A session is a Wayland one when it names its Wayland display
// (WAYLAND_DISPLAY) or its login says so (XDG_SESSION_TYPE).
inline bool IsWaylandSession(std::string_view waylandDisplay, std::string_view sessionType) {
  return !waylandDisplay.empty() || sessionType == "wayland";
}

// Whether this process's environment is a Wayland session's.
inline bool InWaylandSession() {
  return IsWaylandSession(EnvironmentVariable("WAYLAND_DISPLAY"),
                          EnvironmentVariable("XDG_SESSION_TYPE"));
}

// The Wayland display a client started here connects to.
inline std::string SessionWaylandDisplay() {
  const std::string named = EnvironmentVariable("WAYLAND_DISPLAY");
  return named.empty() ? std::string(kDefaultWaylandDisplay) : named;
}

}  // namespace tindrel
