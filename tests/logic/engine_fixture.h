#pragma once

#include <gtest/gtest.h>

#include "window/blinker.h"
#include "fake_form.h"
#include "fake_keyboard.h"
#include "manual_clock.h"
#include "recording_boxes.h"
#include "scripted_pump.h"

namespace tindrel::testing {

// The engine over the fakes, with the start-up settings: only Caps Lock
// ticked, intervals .001, pauses 0.3, the return option ticked. The clock
// starts early in the day, where its float step is far below a millisecond.
class EngineFixture {
 public:
  explicit EngineFixture(FakeKeyboard::Mode mode = FakeKeyboard::Mode::Immediate)
      : keyboard(mode), clock(1000.0), pump(clock, &keyboard) {
    form.values["Check1"] = 1;
    form.values["Check4"] = 1;
    for (const char* field : {"Text1", "Text2", "Text3"}) form.texts[field] = ".001";
    for (const char* field : {"Text21", "Text22", "Text23"}) form.texts[field] = "0.3";
    keyboard.onSend = [this](const FakeKeyboard::KeyEvent& key) {
      sent.emplace_back(clock.Elapsed(), key);
    };
  }

  // Clicks Start/Stop at a moment of the elapsed time, as an event.
  void ClickAt(double elapsed) {
    pump.At(elapsed, [this] { blinker.PushButton2_Click(); });
  }

  // Delivers timer ticks, 10 ms apart, until the elapsed time is reached;
  // the pump runs what is due between ticks, and no tick comes during a
  // cycle, whose pauses run the events instead.
  void RunUntil(double elapsed) {
    while (clock.Elapsed() < elapsed - 1e-9) {
      pump.PumpEvents(0);
      if (form.TimerArmed()) blinker.Timer1_Timer();
      clock.Advance(0.01);
    }
  }

  // Elapsed time of every key press of the lock, in order.
  std::vector<double> PressTimes(Lock lock) const {
    std::vector<double> times;
    for (const auto& [at, key] : sent)
      if (key.lock == lock && key.press) times.push_back(at);
    return times;
  }

  FakeKeyboard keyboard;
  ManualClock clock;
  ScriptedPump pump;
  FakeForm form;
  RecordingBoxes boxes;
  NumberText numbers{"."};
  LockKeys keys{keyboard};
  CooperativeWait wait{clock, pump};
  Blinker blinker{form, keys, wait, boxes, numbers};
  std::vector<std::pair<double, FakeKeyboard::KeyEvent>> sent;  // with the elapsed time
};

}  // namespace tindrel::testing
