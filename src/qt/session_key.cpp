#include "qt/session_key.h"

#include <unistd.h>

#include <QGuiApplication>
#include <array>
#include <string_view>

#include "common/environment_variable.h"
#include "common/wayland_session.h"
#include "qt/qt_x_connection.h"

// After Qt's headers: Xlib's macros would clash with them.
#include <X11/Xlib.h>

namespace tindrel {

namespace {

std::string FileNameSafe(std::string text) {
  for (char& c : text) {
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-';
    if (!safe) c = '_';
  }
  return text;
}

bool NamesThisMachine(std::string_view host) {
  constexpr std::array<std::string_view, 5> kLocal{"", "unix", "localhost", "127.0.0.1", "::1"};
  for (const std::string_view local : kLocal) {
    if (host == local) return true;
  }
  std::array<char, 256> name{};
  return ::gethostname(name.data(), name.size() - 1) == 0 && host == name.data();
}

// "[protocol/]host:number[.screen]": the host only when another machine's.
std::string XDisplayKey(std::string_view displayName) {
  const std::size_t colon = displayName.rfind(':');
  if (colon == std::string_view::npos) return FileNameSafe(std::string(displayName));
  std::string_view host = displayName.substr(0, colon);
  if (const std::size_t slash = host.find('/'); slash != std::string_view::npos) host.remove_prefix(slash + 1);
  std::string_view number = displayName.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  return FileNameSafe((NamesThisMachine(host) ? std::string() : std::string(host)) + "_" + std::string(number));
}

// The Wayland display of a Wayland session, whichever platform Qt took: a
// native window and one on XWayland in the same session share one
// keyboard. Empty outside Wayland sessions.
std::string WaylandDisplayOfSession(const std::string& platform) {
  const std::string wayland = EnvironmentVariable("WAYLAND_DISPLAY");
  if (!wayland.empty()) return wayland;
  const bool waylandSession =
      platform.starts_with("wayland") || IsWaylandSession(wayland, EnvironmentVariable("XDG_SESSION_TYPE"));
  return waylandSession ? std::string(kDefaultWaylandDisplay) : "";
}

}  // namespace

std::string SessionKey() {
  const std::string platform = QGuiApplication::platformName().toStdString();
  if (const std::string wayland = WaylandDisplayOfSession(platform); !wayland.empty()) {
    return FileNameSafe(wayland);
  }
  if (_XDisplay* display = QtXConnection().Display()) return XDisplayKey(DisplayString(display));
  return FileNameSafe(platform);
}

}  // namespace tindrel
