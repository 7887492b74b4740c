/*
 * Each scenario makes the engine lose the keyboard at a different point of a blink run, then runs
 * simulated time to 2 s. Every scenario must end the same way: one exclamation box with the
 * keyboard's reason and no caption, one refused keyboard call, the button back on its Start
 * caption and the timer disarmed. The keyboard then comes back, and a second Start must produce
 * new Caps Lock presses with no further box, so the loss leaves the window usable.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

namespace tindrel {
namespace {

using testing::EngineFixture;

// The reason the fake keyboard gives, which the box must show unchanged.
constexpr const char* kWhy = "The keyboard of display :7 went away.";

// A named scenario; the name is attached to every failed expectation.
struct Loss {
  const char* when;
  std::function<void(EngineFixture&)> script;  // loses the keyboard at some moment
};

// Caps Lock blinks; the keyboard goes away at one moment or another.
TEST(KeyboardUnavailable, StopsBlinkingWithOneBoxAndNoRestore) {
  const Loss losses[] = {
      {"before Start",
       [](EngineFixture& engine) {
         // Set before Start, so the very first keyboard call is refused.
         engine.keyboard.unavailable = kWhy;
         engine.blinker.PushButton2_Click();
       }},
      {"while the cycle pauses",
       [](EngineFixture& engine) {
         engine.blinker.PushButton2_Click();
         // The loss is scheduled at 0.1 s of simulated time, after Start and before any Stop.
         engine.pump.At(0.1, [&engine] { engine.keyboard.unavailable = kWhy; });
       }},
      {"before Stop",
       [](EngineFixture& engine) {
         engine.blinker.PushButton2_Click();
         engine.pump.At(0.1, [&engine] { engine.keyboard.unavailable = kWhy; });
         // The Stop click at 0.15 s comes after the loss, so Stop meets a keyboard that is already
         // gone.
         engine.ClickAt(0.15);
       }},
      {"inside Stop's restore",
       [](EngineFixture& engine) {
         // Ticking Check2 gives the Stop click at 0.1 s a restore step, and the loss at 0.25 s
         // falls inside it.
         engine.form.values["Check2"] = 1;
         engine.blinker.PushButton2_Click();
         engine.ClickAt(0.1);
         engine.pump.At(0.25, [&engine] { engine.keyboard.unavailable = kWhy; });
         engine.ClickAt(0.27);  // held by the restore, and dropped with it
       }},
  };
  for (const auto& loss : losses) {
    EngineFixture engine;
    loss.script(engine);
    engine.RunUntil(2.0);
    // Drains events still queued after the run, so a late box would also be counted.
    engine.pump.PumpEvents(0);
    ASSERT_EQ(engine.boxes.shown.size(), 1u) << loss.when;
    EXPECT_EQ(engine.boxes.shown[0].text, kWhy) << loss.when;
    EXPECT_EQ(engine.boxes.shown[0].caption, std::nullopt) << loss.when;
    EXPECT_EQ(engine.boxes.shown[0].style, kMbOk | kMbIconExclamation) << loss.when;
    EXPECT_EQ(engine.keyboard.refusedCalls, 1) << loss.when;  // nothing tried after
    EXPECT_EQ(engine.form.Caption("PushButton2"), kStartCaption) << loss.when;
    EXPECT_FALSE(engine.form.TimerArmed()) << loss.when;

    // The window goes on: with the keyboard back, Start blinks again.
    engine.keyboard.unavailable.reset();
    // Presses are counted before the second Start, so only new presses can prove that blinking
    // resumed.
    const size_t pressesBefore = engine.PressTimes(Lock::Caps).size();
    engine.blinker.PushButton2_Click();
    engine.RunUntil(3.0);
    EXPECT_GT(engine.PressTimes(Lock::Caps).size(), pressesBefore) << loss.when;
    // Still a single box, so the second run raised no new report.
    EXPECT_EQ(engine.boxes.shown.size(), 1u) << loss.when;
  }
}

}  // namespace
}  // namespace tindrel
