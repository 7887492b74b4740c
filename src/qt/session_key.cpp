#include "qt/session_key.h"

#include <QGuiApplication>
#include <string_view>

#include "common/wayland_session.h"
#include "qt/qt_x_connection.h"
#include "x11/x_display_name.h"

// After Qt's headers: Xlib's macros would clash with them.
#include <X11/Xlib.h>

namespace tindrel {

namespace {

std::string FileNameSafe(std::string text) {
  for (char& c : text) {
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!safe) c = '_';
  }
  return text;
}

// The Wayland display of a Wayland session, whichever platform Qt took: a
// native window and one on XWayland in the same session share one
// keyboard. Empty outside Wayland sessions.
std::string WaylandDisplayOfSession(const std::string& platform) {
  return platform.starts_with("wayland") || InWaylandSession() ? SessionWaylandDisplay() : "";
}

}  // namespace

std::string SessionKey() {
  const std::string platform = QGuiApplication::platformName().toStdString();
  if (const std::string wayland = WaylandDisplayOfSession(platform); !wayland.empty()) {
    return FileNameSafe(wayland);
  }
  if (_XDisplay* display = QtXConnection().Display())
    return FileNameSafe(XServerKey(DisplayString(display)));
  return FileNameSafe(platform);
}

}  // namespace tindrel
