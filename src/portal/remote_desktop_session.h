#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>

#include "portal/restore_token_file.h"
#include "ports/keyboard.h"

namespace tindrel {

// A press the desktop did not take: the lock did not change.
class KeyPressNotTaken : public KeyboardUnavailable {
 public:
  using KeyboardUnavailable::KeyboardUnavailable;
};

// A keyboard session with the desktop's RemoteDesktop portal on the session
// bus. It lives until the desktop closes it or the program's bus connection
// ends. Every failure throws KeyboardUnavailable with a message for the user.
class RemoteDesktopSession : public QObject {
  Q_OBJECT

 public:
  // Asks the desktop for the keyboard (CreateSession, SelectDevices, Start)
  // and returns once it is granted. The desktop may show a consent dialog
  // first: the program's events go on being handled meanwhile.
  explicit RemoteDesktopSession(const RestoreTokenFile& tokens);
  ~RemoteDesktopSession() override;
  RemoteDesktopSession(const RemoteDesktopSession&) = delete;
  RemoteDesktopSession& operator=(const RemoteDesktopSession&) = delete;

  // Presses or releases the key with the Linux input key code. A press is
  // sent without waiting for its answer: the next call takes it, as the
  // release that follows does before it returns. A press not taken throws
  // KeyPressNotTaken there.
  void NotifyKey(uint32_t inputCode, bool pressed);

 private slots:
  void OnResponse(uint code, const QVariantMap& results);
  void OnClosed();

 private:
  uint32_t PortalVersion();
  // Calls the method with a fresh handle_token added to the options and
  // waits for its request's answer; returns the results of a granted one.
  QVariantMap Request(const QString& method, QVariantList arguments, QVariantMap options);
  // Handles the program's events until the request is answered or the
  // portal or session is gone.
  void AwaitResponse();
  void CloseOnDesktop();
  // Waits for the answer to the press on its way, if any.
  void TakePressAnswer();

  QDBusConnection bus_;
  QString sessionPath_;
  std::optional<uint> responseCode_;
  QVariantMap responseResults_;
  std::optional<QDBusPendingCall> pressOnItsWay_;
  QEventLoop* waiting_ = nullptr;
  bool portalGone_ = false;
  bool closed_ = false;
};

}  // namespace tindrel
