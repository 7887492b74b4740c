#include "qt/single_instance.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "posix/come_forward_socket.h"
#include "posix/instance_lock.h"
#include "posix/runtime_folder.h"
#include "qt/session_key.h"
#include "qt/utf8_qstring.h"
#include "shell/app_title.h"
#include "shell/second_start.h"

namespace tindrel {

namespace {

constexpr std::chrono::milliseconds kRetry{50};

// The window's close ends the process without unwinding (quick_exit); the
// lock and socket files go with it all the same.
const InstanceLock* heldLock = nullptr;
const ComeForwardListener* openListener = nullptr;

void RemoveHeldLock() {
  if (openListener != nullptr) openListener->RemoveFile();
  if (heldLock != nullptr) heldLock->RemoveIfHeld();
}

// Beside the lock file, named after the file that is open, so that a
// later start asks the copy that holds it.
std::filesystem::path SocketPath(const std::filesystem::path& folder, const InstanceLock& lock) {
  return folder / ("tindrel-" + lock.Identity() + ".socket");
}

void Warn(const QString& text) { QMessageBox::warning(nullptr, ToQString(kProductTitle), text); }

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

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
  if (heldLock == lock_.get()) heldLock = nullptr;
  if (openListener == listener_.get()) openListener = nullptr;
}

std::optional<int> SingleInstance::HandOverIfRunning() {
  try {
    if (const auto status = TakeLockOrHandOver()) return status;
  } catch (const std::runtime_error& error) {
    Warn(QStringLiteral(
             "Tindrel cannot tell whether it is already running: %1. Starting it again may open "
             "a second window.")
             .arg(QString::fromLocal8Bit(error.what())));
    return std::nullopt;
  }
  try {
    listener_ = std::make_unique<ComeForwardListener>(SocketPath(folder_, *lock_));
    openListener = listener_.get();
  } catch (const std::runtime_error& error) {
    Warn(QStringLiteral(
             "Tindrel cannot hear when it is started again: %1. A second start will say that it "
             "does not answer.")
             .arg(QString::fromLocal8Bit(error.what())));
  }
  return std::nullopt;
}

std::optional<int> SingleInstance::TakeLockOrHandOver() {
  folder_ = UserRuntimeFolder();
  lock_ = std::make_unique<InstanceLock>(folder_ / ("tindrel-" + SessionKey() + ".lock"));
  // A running copy may be between taking the lock and listening, or ending.
  const auto deadline = std::chrono::steady_clock::now() + kHandOverPatience;
  while (!lock_->TryTake()) {
    if (AskToComeForward(SocketPath(folder_, *lock_), deadline) == ComeForwardAnswer::kCameForward)
      return 0;
    if (std::chrono::steady_clock::now() >= deadline) {
      Warn(ToQString(kRunningCopySilentText));
      return 1;
    }
    std::this_thread::sleep_for(kRetry);
  }
  heldLock = lock_.get();
  std::at_quick_exit(RemoveHeldLock);
  return std::nullopt;
}

void SingleInstance::BringForwardOnRequest(QWidget& window) {
  if (!listener_) return;
  auto* requests = new QSocketNotifier(listener_->Descriptor(), QSocketNotifier::Read, &window);
  QObject::connect(requests, &QSocketNotifier::activated, &window, [this, &window] {
    listener_->AnswerWaitingRequests([&window] { BringForward(window); });
  });
}

}  // namespace tindrel
