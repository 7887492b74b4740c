#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace tindrel {

// SIGTERM, SIGHUP and SIGINT, what a session sends as it ends, close the
// window as its close button does: with the return option ticked the locks
// go back first. The handler only writes a byte to a pipe that the event
// loop watches, so the close runs in the loop, inside a pause too.
// A signal the process was started ignoring (nohup) stays ignored. One
// object per process.
class CloseOnSignals : public QObject {
 public:
  explicit CloseOnSignals(QWidget& window);
  ~CloseOnSignals() override;
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

 private:
  void CloseWindow();

  QWidget& window_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tindrel
