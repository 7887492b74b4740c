#include "portal/remote_desktop_session.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <string>

#include "ports/keyboard.h"

namespace tindrel {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

constexpr uint kKeyboardDevices = 1;
constexpr uint kPersistUntilRevoked = 2;
constexpr uint kGranted = 0;
constexpr uint kRefusedByUser = 1;
// Every call answers at once; only the answers to requests wait for the user.
constexpr int kCallTimeoutMs = 10000;

// The box's title or the line's program name says which program speaks,
// so the texts name none: the window and tindrel-blink share them.
constexpr const char* kNoSessionBus =
    "This program cannot reach the desktop session bus, so it cannot press the lock keys. "
    "Start it from within your desktop session.";
constexpr const char* kNoPortal =
    "No desktop portal is running, so the lock keys cannot be pressed on this Wayland "
    "desktop. Start xdg-desktop-portal with your desktop's portal, then start blinking again.";
constexpr const char* kPortalSilent =
    "The desktop portal did not answer. Start blinking again to try again.";
constexpr const char* kNoRemoteDesktop =
    "This desktop's portal offers no remote control of the keyboard, so the lock keys cannot "
    "be pressed here. GNOME and KDE Plasma offer it; sway and Hyprland do not yet.";
constexpr const char* kRefused =
    "Blinking needs permission to control the keyboard. "
    "Start blinking again to be asked again.";
// What the portal says when it cannot give a keyboard at all: another
// desktop's portal on a wlroots desktop does, and asking again cannot help.
constexpr const char* kNotGranted =
    "The desktop's portal could not give control of the keyboard, so the lock keys cannot be "
    "pressed here. GNOME and KDE Plasma give it; sway, Hyprland and other wlroots desktops cannot.";
constexpr const char* kPortalStopped =
    "The desktop portal stopped while asking for permission. "
    "Start blinking again to try again.";
constexpr const char* kSessionEnded =
    "The desktop ended this program's control of the keyboard. "
    "Start blinking again to be asked again.";

// What a failed call means to the user; `otherwise` for any error that does
// not say the portal is missing or silent.
const char* FailureText(const QDBusError& error, const char* otherwise) {
  switch (error.type()) {
    case QDBusError::ServiceUnknown: return kNoPortal;
    case QDBusError::NoReply:
    case QDBusError::Timeout: return kPortalSilent;
    default: return otherwise;
  }
}

QString NewToken() {
  static uint count = 0;
  return QStringLiteral("tindrel%1").arg(++count);
}

// A request object's path holds the caller's unique bus name without its
// ':' and with its '.' turned into '_'.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService().mid(1).replace('.', '_');
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

// Portals give the session's path as a string; an object path is taken too.
QString SessionPath(const QVariant& handle) {
  if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
    return handle.value<QDBusObjectPath>().path();
  return handle.toString();
}

}  // namespace

RemoteDesktopSession::RemoteDesktopSession(const RestoreTokenFile& tokens)
    : bus_(QDBusConnection::sessionBus()) {
  if (!bus_.isConnected()) throw KeyboardUnavailable(kNoSessionBus);
  auto* watcher =
      new QDBusServiceWatcher(kPortal, bus_, QDBusServiceWatcher::WatchForUnregistration, this);
  connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
    portalGone_ = true;
    OnClosed();
  });
  const uint32_t version = PortalVersion();
  try {
    const QVariantMap created =
        Request(QStringLiteral("CreateSession"), {}, {{"session_handle_token", NewToken()}});
    sessionPath_ = SessionPath(created.value(QStringLiteral("session_handle")));
    if (sessionPath_.isEmpty()) throw KeyboardUnavailable(kNotGranted);
    bus_.connect(kPortal, sessionPath_, kSession, QStringLiteral("Closed"), this, SLOT(OnClosed()));
    const QVariant session = QVariant::fromValue(QDBusObjectPath(sessionPath_));

    QVariantMap devices{{"types", kKeyboardDevices}};
    if (version >= 2) {
      devices.insert("persist_mode", kPersistUntilRevoked);
      const std::string token = tokens.Read();
      if (!token.empty()) devices.insert("restore_token", QString::fromStdString(token));
    }
    Request(QStringLiteral("SelectDevices"), {session}, devices);

    const QVariantMap started = Request(QStringLiteral("Start"), {session, QString()}, {});
    if ((started.value(QStringLiteral("devices")).toUInt() & kKeyboardDevices) == 0)
      throw KeyboardUnavailable(kNotGranted);
    const QString token = started.value(QStringLiteral("restore_token")).toString();
    if (version >= 2 && !token.isEmpty()) tokens.Write(token.toStdString());
  } catch (...) {
    CloseOnDesktop();
    throw;
  }
}

RemoteDesktopSession::~RemoteDesktopSession() { CloseOnDesktop(); }

// The bus delivers one connection's calls in the order sent, and the portal
// answers them in that order: the release goes after its press, and the
// press is answered by the time the release is.
void RemoteDesktopSession::NotifyKey(uint32_t inputCode, bool pressed) {
  TakePressAnswer();
  if (closed_) throw KeyboardUnavailable(kSessionEnded);
  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kRemoteDesktop,
                                                     QStringLiteral("NotifyKeyboardKeycode"));
  call << QVariant::fromValue(QDBusObjectPath(sessionPath_)) << QVariantMap{}
       << static_cast<int>(inputCode) << static_cast<uint>(pressed ? 1 : 0);
  if (pressed) {
    pressOnItsWay_ = bus_.asyncCall(call, kCallTimeoutMs);
    return;
  }
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  TakePressAnswer();
  if (reply.type() == QDBusMessage::ErrorMessage) {
    closed_ = true;
    throw KeyboardUnavailable(kSessionEnded);
  }
}

void RemoteDesktopSession::TakePressAnswer() {
  if (!pressOnItsWay_) return;
  pressOnItsWay_->waitForFinished();
  const bool taken = !pressOnItsWay_->isError();
  pressOnItsWay_.reset();
  if (!taken) {
    closed_ = true;
    throw KeyPressNotTaken(kSessionEnded);
  }
}

void RemoteDesktopSession::OnResponse(uint code, const QVariantMap& results) {
  responseCode_ = code;
  responseResults_ = results;
  if (waiting_ != nullptr) waiting_->quit();
}

void RemoteDesktopSession::OnClosed() {
  closed_ = true;
  if (waiting_ != nullptr) waiting_->quit();
}

uint32_t RemoteDesktopSession::PortalVersion() {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kPortal, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  get << kRemoteDesktop << QStringLiteral("version");
  const QDBusMessage reply = bus_.call(get, QDBus::Block, kCallTimeoutMs);
  // A portal without the interface answers with an error of its own choice.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    throw KeyboardUnavailable(FailureText(QDBusError(reply), kNoRemoteDesktop));
  return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

QVariantMap RemoteDesktopSession::Request(const QString& method, QVariantList arguments,
                                          QVariantMap options) {
  const QString token = NewToken();
  options.insert(QStringLiteral("handle_token"), token);
  arguments << options;
  // Listening before calling: the answer may come before the call returns.
  const QString path = RequestPath(bus_, token);
  const char* slot = SLOT(OnResponse(uint, QVariantMap));
  bus_.connect(kPortal, path, kRequest, QStringLiteral("Response"), this, slot);
  responseCode_.reset();

  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kRemoteDesktop, method);
  call.setArguments(arguments);
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ErrorMessage) AwaitResponse();
  bus_.disconnect(kPortal, path, kRequest, QStringLiteral("Response"), this, slot);

  if (reply.type() == QDBusMessage::ErrorMessage)
    throw KeyboardUnavailable(FailureText(QDBusError(reply), kNoRemoteDesktop));
  if (!responseCode_) throw KeyboardUnavailable(portalGone_ ? kPortalStopped : kSessionEnded);
  if (*responseCode_ == kRefusedByUser) throw KeyboardUnavailable(kRefused);
  if (*responseCode_ != kGranted) throw KeyboardUnavailable(kNotGranted);
  return responseResults_;
}

void RemoteDesktopSession::AwaitResponse() {
  // The window goes on being handled while the desktop asks the user.
  QEventLoop loop;
  waiting_ = &loop;
  while (!responseCode_ && !closed_) loop.exec();
  waiting_ = nullptr;
}

void RemoteDesktopSession::CloseOnDesktop() {
  if (sessionPath_.isEmpty() || closed_) return;
  closed_ = true;
  bus_.send(
      QDBusMessage::createMethodCall(kPortal, sessionPath_, kSession, QStringLiteral("Close")));
}

}  // namespace tindrel
