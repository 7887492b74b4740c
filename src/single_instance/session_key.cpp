#include "single_instance/session_key.h"

#include <QRegularExpression>

namespace tindrel {

QString SessionKey(const QString& platformName) {
  QString display;
  if (platformName.startsWith(QLatin1String("wayland"))) {
    display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
  } else {
    display = qEnvironmentVariable("DISPLAY");
    display.remove(QRegularExpression(QStringLiteral("\\.\\d+$")));  // the screen
  }
  if (display.isEmpty()) display = platformName;
  return display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")),
                         QStringLiteral("_"));
}

}  // namespace tindrel
