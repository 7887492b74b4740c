#include "report_lines.h"

#include <gtest/gtest.h>

#include "window/blink_cycle.h"
#include "window/start_stop.h"
#include "shell/application.h"
#include "window/help_messages.h"
#include "window/setting_keys.h"

namespace tindrel {
namespace {

using testing::CycleReportLine;
using testing::LockName;
using testing::ReportLineOf;

// The lines of the steps no report test can make fail (a property set on
// the window, a test that cannot throw) are held to the table here.
TEST(ReportLines, FormLoadsStepsAreAtTheirLines) {
  using namespace form_load_line;
  EXPECT_EQ(kApplySkin, ReportLineOf("Form_Load", "apply the skin"));
  EXPECT_EQ(kCursorFileTest, ReportLineOf("Form_Load", "cursor file test"));
  EXPECT_EQ(kLoadCursor, ReportLineOf("Form_Load", "load the cursor"));
  EXPECT_EQ(kSampleInventory, ReportLineOf("Form_Load", "sample inventory"));
  EXPECT_EQ(kCaptionIconAndTitle, ReportLineOf("Form_Load", "caption, icon and title"));
  for (const SettingKey& setting : kSettingKeys) {
    if (setting.load == SettingLoad::NotRead) continue;
    EXPECT_EQ(setting.loadLine, ReportLineOf("Form_Load", "load " + std::string(setting.key))) << setting.key;
  }
}

TEST(ReportLines, EachRowOfTheCycleIsAtItsLines) {
  for (const LockRow& row : kLockRows)
    for (CycleStep step : {CycleStep::kTickedTest, CycleStep::kCountDown, CycleStep::kDueTest,
                           CycleStep::kToggle, CycleStep::kReload, CycleStep::kPause})
      EXPECT_EQ(CycleLine(row.lock, step), CycleReportLine(row.lock, step))
          << LockName(row.lock) << " step " << static_cast<int>(step);
}

TEST(ReportLines, StartAndStopAreAtTheirLines) {
  namespace line = start_stop_line;
  const std::pair<int, const char*> steps[] = {
      {line::kCaptionTest, "caption test"},
      {line::kStopCaption, "Stop caption"},
      {line::kTimerInterval, "timer interval"},
      {line::kTimerOn, "timer on"},
      {line::kTimerIntervalZero, "timer interval zero"},
      {line::kTimerOff, "timer off"},
      {line::kReturnOptionTest, "return option test"},
      {line::kStartCaption, "Start caption"}};
  for (const auto& [line, step] : steps) EXPECT_EQ(line, ReportLineOf("PushButton2_Click", step)) << step;
  for (const LockRow& row : kLockRows) {
    const std::string lock = LockName(row.lock);
    const LockLines& lines = LinesOf(row.lock);
    EXPECT_EQ(lines.recordLine, ReportLineOf("PushButton2_Click", lock + " record"));
    EXPECT_EQ(lines.countdownLine, ReportLineOf("PushButton2_Click", lock + " countdown"));
    EXPECT_EQ(lines.restoreLine, ReportLineOf("PushButton2_Click", lock + " restore gap"));
    EXPECT_EQ(lines.restoreLine + line::kRestoreAfterGap, ReportLineOf("PushButton2_Click", lock + " restore"));
  }
  EXPECT_EQ(kHelpBoxLine, ReportLineOf("PushButton1_Click", "help box"));
}

}  // namespace
}  // namespace tindrel
