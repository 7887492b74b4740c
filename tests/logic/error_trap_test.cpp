#include "common/error_trap.h"

#include <gtest/gtest.h>

#include "common/runtime_error.h"
#include "recording_boxes.h"

namespace tindrel {
namespace {

TEST(ErrorTrap, ReportsAFailureAndGoesOnWithTheNextStatement) {
  testing::RecordingBoxes boxes;
  int reports = 0;
  ErrorTrap trap(boxes, "Form_Load", [&] { ++reports; });
  std::vector<int> ran;
  EXPECT_FALSE(trap.Run(100, [&] { throw Overflow(); }));
  EXPECT_TRUE(trap.Run(102, [&] { ran.push_back(102); }));
  // A failing test counts as passed: its guarded statement runs next.
  EXPECT_TRUE(trap.NotFalse(104, [&]() -> bool { throw TypeMismatch(); }));
  EXPECT_FALSE(trap.NotFalse(106, [&] { return false; }));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, ErrorReportText("Overflow", "Form_Load", 100));
  EXPECT_EQ(boxes.shown[1].text, ErrorReportText("Type mismatch", "Form_Load", 104));
  EXPECT_EQ(ran, std::vector<int>{102});
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace tindrel
