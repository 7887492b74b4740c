/*
 * Runs each odd input from the shared table through starting the countdown. Check1 is on, the
 * three interval fields hold 7, the input is typed into Text2 and PushButton2_Click is pressed.
 * Whatever the input, the timer arms, the button shows the stop caption and Text2 keeps the text
 * as typed.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "window/lock_rows.h"
#include "common/error_trap.h"
#include "odd_inputs.h"
#include "report_lines.h"

namespace tindrel::testing {
namespace {

class OddInputAtStart : public ::testing::TestWithParam<OddInput> {};

TEST_P(OddInputAtStart, InAnIntervalFieldIsReportedOnceAndBlinkingStarts) {
  const OddInput& input = GetParam();
  AppFixture fixture(input.separator);
  fixture.form.values["Check1"] = 1;
  for (const char* field : {"Text1", "Text2", "Text3"}) fixture.form.texts[field] = "7";
  fixture.form.SetText("Text2", input.text);  // typed, and written through
  fixture.app.PushButton2_Click();

  // An empty asInterval marks an input the interval field accepts, so no box may appear.
  if (input.asInterval.empty()) {
    EXPECT_TRUE(fixture.boxes.shown.empty());
  } else {
    // An input with a message is reported exactly once, as an error report naming the click
    // handler's countdown line.
    ASSERT_EQ(fixture.boxes.shown.size(), 1u);
    EXPECT_EQ(fixture.boxes.shown[0].text,
              ErrorReportText(input.asInterval, "PushButton2_Click",
                              ReportLineOf("PushButton2_Click", "Num Lock countdown")));
  }
  EXPECT_TRUE(fixture.form.TimerArmed());
  EXPECT_EQ(fixture.form.Caption("PushButton2"), kStopCaption);
  EXPECT_EQ(fixture.form.texts["Text2"], input.text);
  const std::vector<std::pair<std::string, std::string>> typed = {{"Text2", input.text}};
  EXPECT_EQ(fixture.store.writes, typed);  // Start itself writes nothing
}

INSTANTIATE_TEST_SUITE_P(Table, OddInputAtStart, ::testing::ValuesIn(OddInputs()), OddInputName);

}  // namespace
}  // namespace tindrel::testing
