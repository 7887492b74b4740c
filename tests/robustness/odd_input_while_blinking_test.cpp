#include <gtest/gtest.h>

#include "common/error_trap.h"
#include "engine_fixture.h"
#include "odd_inputs.h"
#include "report_lines.h"

namespace tindrel::testing {
namespace {

// Blinking Caps Lock with the start-up settings in the user's format, the
// odd text typed into one of its row's fields while it blinks.
class OddInputWhileBlinking : public ::testing::TestWithParam<OddInput> {
 protected:
  void BlinkWithTextIn(std::string_view field) {
    engine.numbers = NumberText(GetParam().separator);
    for (const char* interval : {"Text1", "Text2", "Text3"})
      engine.form.texts[interval] = engine.numbers.FromDouble(0.001);
    for (const char* pause : {"Text21", "Text22", "Text23"})
      engine.form.texts[pause] = engine.numbers.FromDouble(0.3);
    engine.keyboard.SetLockOn(Lock::Caps, true);
    engine.blinker.PushButton2_Click();
    ASSERT_TRUE(engine.boxes.shown.empty());
    engine.form.SetText(field, GetParam().text);
    engine.RunUntil(2.0);
    engine.pump.PumpEvents(0);
  }

  // Either it blinks on, or one report ends blinking as Stop would.
  void ExpectOutcome(std::string_view failure, CycleStep step) {
    if (failure.empty()) {
      EXPECT_TRUE(engine.boxes.shown.empty());
      EXPECT_TRUE(engine.form.TimerArmed());
      EXPECT_FALSE(engine.PressTimes(Lock::Caps).empty());
      return;
    }
    ASSERT_EQ(engine.boxes.shown.size(), 1u);
    EXPECT_EQ(engine.boxes.shown[0].text,
              ErrorReportText(failure, "Timer1_Timer", CycleReportLine(Lock::Caps, step)));
    EXPECT_FALSE(engine.form.TimerArmed());
    EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption);
    EXPECT_TRUE(engine.keyboard.LockOn(Lock::Caps));  // put back as at Start
  }

  EngineFixture engine;
};

TEST_P(OddInputWhileBlinking, AsTheInterval) {
  BlinkWithTextIn("Text1");
  ExpectOutcome(GetParam().asInterval, CycleStep::kReload);
}

TEST_P(OddInputWhileBlinking, AsThePause) {
  BlinkWithTextIn("Text21");
  ExpectOutcome(GetParam().asPause, CycleStep::kPause);
}

INSTANTIATE_TEST_SUITE_P(Table, OddInputWhileBlinking, ::testing::ValuesIn(OddInputs()),
                         OddInputName);

}  // namespace
}  // namespace tindrel::testing
