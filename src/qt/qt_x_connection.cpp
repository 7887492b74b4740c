#include "qt/qt_x_connection.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace tindrel {

QtXConnection::~QtXConnection() {
  if (listener_) QCoreApplication::instance()->removeNativeEventFilter(this);
}

_XDisplay* QtXConnection::Display() {
#if QT_CONFIG(xcb)
  if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    return x11->display();
#endif
  return nullptr;
}

void QtXConnection::ListenToEvents(std::function<bool(const void* xcbEvent)> listener) {
  if (!listener_) QCoreApplication::instance()->installNativeEventFilter(this);
  listener_ = std::move(listener);
}

bool QtXConnection::nativeEventFilter(const QByteArray& eventType, void* message,
                                      qintptr* /*result*/) {
  // The window need not see the lock keys the keyboard pressed itself: Qt
  // would note each as the user's own activity on the window.
  return eventType == "xcb_generic_event_t" && listener_(message);
}

}  // namespace tindrel
