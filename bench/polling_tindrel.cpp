// tindrel with a pump that never sleeps: each pause polls the clock and the
// event queue as fast as it can. The CPU benchmark measures the real program
// against it.

#include <QAbstractEventDispatcher>

#include "ports/event_pump.h"
#include "qt/tindrel_program.h"

namespace {

class PollingPump : public tindrel::EventPump {
 public:
  // Dispatches what is pending and returns at once, however long it may wait.
  void PumpEvents(double) override {
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  PollingPump pump;
  return tindrel::RunTindrel(argc, argv, pump);
}
