#include "single_instance/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <cerrno>

#include "single_instance/session_key.h"

namespace tindrel {

namespace {

constexpr int kPatienceMs = 5000;
constexpr int kRetryMs = 50;

void BringForward(QWidget& window) {
  // Before the window first shows, start-up's own message boxes are all
  // there is to bring forward.
  if (window.isVisible()) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
  }
  if (QWidget* box = QApplication::activeModalWidget(); box && box != &window) {
    box->raise();
    box->activateWindow();
  }
}

bool AskToComeForward(const QString& socketPath) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kRetryMs)) return false;
  // Being connected to is the whole request; waiting for the running copy
  // to hang up makes sure it took it.
  if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(1000);
  return true;
}

}  // namespace

SingleInstance::SingleInstance() {
  const QString name = QStringLiteral("%1/tindrel-%2")
                           .arg(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                SessionKey(QGuiApplication::platformName()));
  lockPath_ = name + QStringLiteral(".lock");
  socketPath_ = name + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleInstance::TryLock() {
  return ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
}

std::optional<int> SingleInstance::HandOverIfRunning() {
  lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return std::nullopt;

  // A running copy may be between taking the lock and listening, or ending.
  const QDeadlineTimer deadline(kPatienceMs);
  while (!TryLock()) {
    if (errno != EWOULDBLOCK) return std::nullopt;
    if (AskToComeForward(socketPath_)) return 0;
    if (deadline.hasExpired()) {
      QMessageBox::warning(nullptr, QStringLiteral("Tindrel"),
                           QStringLiteral("Tindrel is already running, but it does not answer."));
      return 1;
    }
    QThread::msleep(kRetryMs);
  }

  // Holding the lock, any socket there is one a killed copy left.
  QLocalServer::removeServer(socketPath_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(socketPath_);
  return std::nullopt;
}

void SingleInstance::BringForwardOnRequest(QWidget& window) {
  QObject::connect(&server_, &QLocalServer::newConnection, &window, [this, &window] {
    while (QLocalSocket* request = server_.nextPendingConnection()) {
      QObject::connect(request, &QLocalSocket::disconnected, request, &QObject::deleteLater);
      request->disconnectFromServer();
      BringForward(window);
    }
  });
}

}  // namespace tindrel
