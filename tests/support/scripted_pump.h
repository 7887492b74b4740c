#pragma once

#include <functional>
#include <vector>

#include "fake_keyboard.h"
#include "manual_clock.h"
#include "ports/event_pump.h"

namespace tindrel::testing {

// An event pump over the manual clock: what it is asked to sleep, the
// clock advances (in whole milliseconds, as the real pumps sleep), and
// actions scripted for a moment run as events at the first pump at or
// after that moment, the way a click or an edit would inside a pause.
class ScriptedPump : public EventPump {
 public:
  explicit ScriptedPump(ManualClock& clock, FakeKeyboard* keyboard = nullptr)
      : clock_(clock), keyboard_(keyboard) {}

  // Runs the action once the clock's elapsed time reaches the moment.
  void At(double elapsed, std::function<void()> action);

  void PumpEvents(double maxWaitSeconds) override;

  int calls = 0;
  int eventsRun = 0;
  std::vector<double> sleeps;  // seconds the clock was advanced, per sleep

 private:
  bool RunDueActions();

  struct Scheduled {
    double at;
    std::function<void()> action;
    bool done = false;
  };
  ManualClock& clock_;
  FakeKeyboard* keyboard_;
  std::vector<Scheduled> script_;
};

}  // namespace tindrel::testing
