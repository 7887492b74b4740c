#pragma once

#include <QLocalServer>
#include <QString>
#include <optional>

class QWidget;

namespace tindrel {

// Keeps tindrel to one running copy per user and display. The first start
// holds an advisory lock on a file in the user's runtime folder
// ($XDG_RUNTIME_DIR) and listens on a local socket beside it. A later start
// finds the lock held and connects to that socket, which asks the running
// copy to bring its window to the front; then it ends. The kernel drops the
// lock of a killed process, and the next first start replaces the socket it
// left behind.
class SingleInstance {
 public:
  SingleInstance();  // needs the QApplication
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Nothing when this is the first copy, which goes on. Otherwise the exit
  // status for this start: 0 once the running copy was asked to come
  // forward, 1 after a message box said that it does not answer. Waits a
  // while for a copy that holds the lock but is not listening yet. Where the
  // runtime folder cannot hold the lock, this copy runs unguarded.
  std::optional<int> HandOverIfRunning();

  // From now on, each later start brings `window` (and a message box over
  // it) to the front.
  void BringForwardOnRequest(QWidget& window);

 private:
  bool TryLock();

  QString lockPath_;
  QString socketPath_;
  int lockFd_ = -1;
  QLocalServer server_;
};

}  // namespace tindrel
