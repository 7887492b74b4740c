#include <gtest/gtest.h>

#include "app_fixture.h"
#include "window/start_stop.h"
#include "common/error_trap.h"
#include "window/help_messages.h"

namespace tindrel {
namespace {

using testing::AppFixture;

// What a click on each kind of control raises.
TEST(Events, AClickRaisesTheHandlerOfTheControlClicked) {
  AppFixture fixture;
  fixture.app.Form_Load();
  fixture.boxes.shown.clear();
  fixture.store.writes.clear();

  fixture.form.values["Check2"] = 1;
  fixture.app.Click("Check2");
  ASSERT_EQ(fixture.store.writes.size(), 1u);
  EXPECT_EQ(fixture.store.writes[0], std::make_pair(std::string("Check2"), std::string("1")));

  fixture.app.Click("PushButton1");
  fixture.app.Click("PushButton3");
  ASSERT_EQ(fixture.boxes.shown.size(), 2u);
  EXPECT_EQ(fixture.boxes.shown[0].text, HelpMessage());
  EXPECT_EQ(fixture.boxes.shown[1].text, ReturnOptionMessage());

  fixture.app.Click("PushButton2");
  EXPECT_EQ(fixture.form.Caption("PushButton2"), kStopCaption);

  // Controls without a click of their own.
  for (const char* control : {"Frame1", "Text21", "Form1"}) fixture.app.Click(control);
  EXPECT_EQ(fixture.store.writes.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown.size(), 2u);
}

TEST(Events, TheHandPointerShowsOverThePushButtonsOnly) {
  const std::pair<const char*, PointerKind> moves[] = {
      {"PushButton1", PointerKind::Custom}, {"Form1", PointerKind::Default},
      {"PushButton2", PointerKind::Custom}, {"Frame1", PointerKind::Default},
      {"PushButton3", PointerKind::Custom}, {"Frame2", PointerKind::Default},
      {"PushButton3", PointerKind::Custom}, {"Check1", PointerKind::Custom},  // its own pointer
      {"Text21", PointerKind::Custom}};
  AppFixture fixture;
  for (const auto& [over, pointer] : moves) {
    fixture.app.MouseMove(over);
    EXPECT_EQ(fixture.form.pointer, pointer) << over;
  }
}

TEST(Events, ATextChangeIsWrittenThroughAndLeavingAFieldChecksIt) {
  AppFixture fixture;
  fixture.app.Form_Load();
  fixture.boxes.shown.clear();
  fixture.form.texts["Text21"] = "x";
  fixture.app.Change("Text21");
  EXPECT_EQ(fixture.store["Text21"], "x");
  fixture.app.LostFocus("Text21");
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text, "Must be a numeric entry.");
}

// A failure no handler expects is one box with its description, and the
// window goes on: the next event raises its handler again.
TEST(Events, AHandlersFailureIsOneBoxAndTheWindowGoesOn) {
  AppFixture fixture;
  fixture.app.Form_Load();
  fixture.boxes.shown.clear();
  fixture.store.unexpectedWriteFailure = "the settings folder is gone";
  fixture.form.values["Check2"] = 1;
  fixture.app.Click("Check2");
  fixture.app.Change("Text21");
  ASSERT_EQ(fixture.boxes.shown.size(), 2u);
  for (const auto& box : fixture.boxes.shown) {
    EXPECT_EQ(box.text, "the settings folder is gone");
    EXPECT_EQ(box.shownCaption, "Tindrel");
    EXPECT_EQ(box.style, kMbOk | kMbIconExclamation);
  }
  fixture.store.unexpectedWriteFailure.reset();
  fixture.app.Click("Check2");
  EXPECT_EQ(fixture.store["Check2"], "1");
}

TEST(Events, ATickThatFailsLetsTheNextTickRunTheCycle) {
  AppFixture fixture;
  fixture.app.Form_Load();
  fixture.form.texts["Text21"] = "";  // each toggle of Caps Lock is reported at its pause
  fixture.app.Click("PushButton2");
  fixture.boxes.shown.clear();
  fixture.boxes.failNextShow = true;  // so the cycle's report fails in turn
  fixture.app.Tick();
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text, "the box could not be shown");
  EXPECT_EQ(fixture.keyboard.Presses(Lock::Caps), 1);
  fixture.app.Tick();
  EXPECT_EQ(fixture.keyboard.Presses(Lock::Caps), 2);
  ASSERT_EQ(fixture.boxes.shown.size(), 2u);
  EXPECT_EQ(fixture.boxes.shown[1].text, ErrorReportText("Type mismatch", "Timer1_Timer", 110));
}

TEST(Events, TicksNeverNestEvenWhenTheTimerIsRestartedInsideAPause) {
  AppFixture fixture;
  fixture.app.Form_Load();
  fixture.form.values["Check4"] = 0;
  fixture.app.Click("PushButton2");
  // Inside Caps Lock's pause a Stop and a Start restart the timer, and it
  // falls due.
  fixture.pump.At(0.05, [&] {
    fixture.app.Click("PushButton2");
    fixture.app.Click("PushButton2");
    fixture.app.Tick();
  });
  fixture.app.Tick();
  EXPECT_EQ(fixture.keyboard.Presses(Lock::Caps), 1);  // the outer cycle's toggle alone
  EXPECT_EQ(fixture.form.Caption("PushButton2"), kStopCaption);
}

}  // namespace
}  // namespace tindrel
