/*
 * These tests check how an error trap runs numbered statements for one handler. A statement that
 * throws shows a box with the description, handler and line number, and calls the report callback.
 * The trap then carries on, so later statements still run.
 */
#include "common/error_trap.h"

#include <gtest/gtest.h>

#include "common/runtime_error.h"
#include "recording_boxes.h"

namespace tindrel {
namespace {

// The two throwing statements at 100 and 104 give two boxes and two callback calls. The statement
// at 102 still runs in between.
TEST(ErrorTrap, ReportsAFailureAndGoesOnWithTheNextStatement) {
  testing::RecordingBoxes boxes;
  int reports = 0;
  ErrorTrap trap(boxes, "Form_Load", [&] { ++reports; });
  std::vector<int> ran;
  EXPECT_FALSE(trap.Run(100, [&] { throw Overflow(); }));
  EXPECT_TRUE(trap.Run(102, [&] { ran.push_back(102); }));
  // A failing test counts as passed: its guarded statement runs next.
  EXPECT_TRUE(trap.NotFalse(104, [&]() -> bool { throw TypeMismatch(); }));
  // A test that returns false without throwing gives false and shows no box.
  EXPECT_FALSE(trap.NotFalse(106, [&] { return false; }));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text,
            "Overflow\r\nin Vostrel2021/08/31.Form1.Form_Load at line 100\r\r"
            "Please email screenshot of this message to support@quenvar.net");
  EXPECT_EQ(boxes.shown[1].text,
            "Type mismatch\r\nin Vostrel2021/08/31.Form1.Form_Load at line 104\r\r"
            "Please email screenshot of this message to support@quenvar.net");
  for (const auto& box : boxes.shown) {
    EXPECT_EQ(box.caption, "Application Error");
    EXPECT_EQ(box.style, 0x30u) << "OK, with the exclamation mark";
  }
  EXPECT_EQ(ran, std::vector<int>{102});
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace tindrel
