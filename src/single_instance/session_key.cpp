#include "single_instance/session_key.h"

#include <QRegularExpression>

namespace tindrel {

namespace {

// The Wayland display of the session, whichever platform Qt took: a native
// window and one on XWayland in the same session share one keyboard.
QString WaylandDisplay(const QString& platformName) {
  const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  const bool waylandSession =
      platformName.startsWith(QLatin1String("wayland")) || qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland";
  return display.isEmpty() && waylandSession ? QStringLiteral("wayland-0") : display;
}

}  // namespace

QString SessionKey(const QString& platformName) {
  QString display = WaylandDisplay(platformName);
  if (display.isEmpty()) {
    display = qEnvironmentVariable("DISPLAY");
    display.remove(QRegularExpression(QStringLiteral("\\.\\d+$")));  // the screen
  }
  if (display.isEmpty()) display = platformName;
  return display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")),
                         QStringLiteral("_"));
}

}  // namespace tindrel
