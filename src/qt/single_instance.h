#pragma once

#include <filesystem>
#include <memory>
#include <optional>

class QWidget;

namespace tindrel {

class ComeForwardListener;
class InstanceLock;

// Keeps tindrel to one running copy per user and display. The first start
// holds a lock file in the user's private runtime folder and listens on a
// local socket beside it. A later start finds the lock held and asks through
// that socket; the running copy brings its window to the front and answers,
// and the later start ends. A normal end removes the lock file; the kernel
// drops the lock of a killed copy, and the next first start takes its file
// over. Whatever keeps the check from working is said in a box, and the
// program goes on.
class SingleInstance {
 public:
  SingleInstance();  // needs the QApplication
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Nothing when this is the first copy, which goes on. Otherwise the exit
  // status for this start: 0 once the running copy answered that it came
  // forward, 1 after a message box said that it does not answer. Waits a
  // while for a copy that holds the lock but is not listening yet.
  std::optional<int> HandOverIfRunning();

  // From now on, each later start brings `window` (and a message box over
  // it) to the front.
  void BringForwardOnRequest(QWidget& window);

 private:
  std::optional<int> TakeLockOrHandOver();

  std::filesystem::path folder_;  // the user's runtime folder
  std::unique_ptr<InstanceLock> lock_;
  std::unique_ptr<ComeForwardListener> listener_;
};

}  // namespace tindrel
