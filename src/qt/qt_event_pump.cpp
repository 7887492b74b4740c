#include "qt/qt_event_pump.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

namespace tindrel {

// One pass of the dispatcher either way: it runs what is pending, or, told
// to wait, sleeps until an event comes or the wake-up timer ends the sleep,
// whichever is first.
void QtEventPump::PumpEvents(double maxWaitSeconds) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!(maxWaitSeconds > 0)) {
    dispatcher->processEvents(QEventLoop::AllEvents);
    return;
  }
  QTimer wakeUp;
  wakeUp.setSingleShot(true);
  wakeUp.setTimerType(Qt::PreciseTimer);
  wakeUp.start(WholeMilliseconds(maxWaitSeconds));
  dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace tindrel
