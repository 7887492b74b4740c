#include "qt/qt_event_pump.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

namespace tindrel {

void QtEventPump::PumpEvents(double maxWaitSeconds) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher->processEvents(QEventLoop::AllEvents) || !(maxWaitSeconds > 0)) return;
  // Nothing was pending: sleep until an event comes or the wake-up timer
  // ends the sleep, whichever is first.
  QTimer wakeUp;
  wakeUp.setSingleShot(true);
  wakeUp.setTimerType(Qt::PreciseTimer);
  wakeUp.start(WholeMilliseconds(maxWaitSeconds));
  dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace tindrel
