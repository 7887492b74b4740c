/*
 * Tests the mouse pointer. A cursor file in the program folder becomes the hand picture, shown
 * over buttons, while frames and the window background show the arrow. The hourglass shows
 * everywhere except over checkboxes, and an invalid file is reported while the start-up goes on.
 * The fixture's MoveTo moves the mouse to a point given relative to a control, and reads back the
 * cursor shape that widget carries.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "common/error_trap.h"
#include "live_window.h"
#include "program_folder_files.h"
#include "report_lines.h"

namespace tindrel::testing {
namespace {

// Written into the cursor file and checked back on the window's cursor after the moves.
constexpr QPoint kHotSpot{5, 3};

// A point over the control itself, clear of any control inside it.
struct Place {
  const char* control;  // "Form1" for the window's background
  QPoint at;
};

// Points are relative to the named control. MoveTo throws when a point lands on a child, so a
// layout change fails loudly rather than reading the child's pointer.
const Place kButton{"PushButton2", {260, 13}};
const Place kFrameButton{"PushButton3", {20, 11}};
const Place kFrame{"Frame1", {515, 110}};
const Place kOtherFrame{"Frame2", {400, 40}};
const Place kBackground{"Form1", {532, 20}};
const Place kCheckBox{"Check1", {10, 8}};

class Pointer : public ::testing::Test {
 protected:
  void WriteCursorFile() { WriteFile(live.ProgramFile("HAND-M.CUR"), CursorFileBytes(kHotSpot)); }
  QWidget& WidgetOf(const Place& place) {
    // "Form1" is not looked up as a control; it stands for the window itself.
    return std::string_view(place.control) == "Form1" ? live.Window() : live.Control(place.control);
  }
  // Moves the mouse there and gives the pointer shown over that spot.
  Qt::CursorShape MoveTo(const Place& place) {
    QWidget& widget = WidgetOf(place);
    QTest::mouseMove(&widget, place.at);
    // Checked after the move, on the very point the mouse was sent to.
    if (widget.childAt(place.at) != nullptr) throw std::logic_error("not clear of children");
    return widget.cursor().shape();
  }

  LiveWindow live;
};

TEST_F(Pointer, ACursorFileIsThePictureButNotYetThePointer) {
  WriteCursorFile();
  live.Start();
  EXPECT_TRUE(live.boxCloser.closed.empty());
  // Loading the file gives the picture only; the pointer kind stays Default until the mouse enters
  // a button.
  EXPECT_EQ(live.form.Pointer(), PointerKind::Default);
  EXPECT_EQ(live.Window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Pointer, TheHandOverEachButtonTheArrowOverFramesAndBackground) {
  WriteCursorFile();
  live.Start();
  const std::pair<Place, Qt::CursorShape> moves[] = {
      {kButton, Qt::BitmapCursor},
      {kFrame, Qt::ArrowCursor},
      {kFrameButton, Qt::BitmapCursor},
      {kOtherFrame, Qt::ArrowCursor},
      {kButton, Qt::BitmapCursor},
      {kBackground, Qt::ArrowCursor},
      {kFrameButton, Qt::BitmapCursor},
      // A checkbox has a pointer of its own, the arrow, as on Windows; the
      // window keeps the hand.
      {kCheckBox, Qt::ArrowCursor},
  };
  for (const auto& [place, shape] : moves) {
    EXPECT_EQ(MoveTo(place), shape) << place.control;
  }
  // After the moves the window holds the hand, whose 32 x 32 size comes from CursorFileBytes.
  const QCursor hand = live.Window().cursor();
  EXPECT_EQ(hand.hotSpot(), kHotSpot);
  EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
}

TEST_F(Pointer, WithoutAPictureTheCustomKindShowsTheArrow) {
  live.Start();
  // The move over the button switches the kind to Custom, but with no picture loaded the arrow is
  // still shown.
  EXPECT_EQ(MoveTo(kButton), Qt::ArrowCursor);
  EXPECT_EQ(live.form.Pointer(), PointerKind::Custom);
}

TEST_F(Pointer, TheHourglassStaysOverButtonsFramesAndBackground) {
  WriteCursorFile();
  live.Start();
  live.form.SetPointer(PointerKind::Hourglass);
  for (const Place& place : {kButton, kFrame, kFrameButton, kBackground}) {
    EXPECT_EQ(MoveTo(place), Qt::WaitCursor) << place.control;
  }
  // The checkbox keeps its own arrow, yet the form's kind stays Hourglass.
  EXPECT_EQ(MoveTo(kCheckBox), Qt::ArrowCursor);
  EXPECT_EQ(live.form.Pointer(), PointerKind::Hourglass);
}

TEST_F(Pointer, AnInvalidCursorFileIsReportedAtLine104AndStartUpGoesOn) {
  WriteFile(live.ProgramFile("HAND-M.CUR"), "this is no cursor");
  live.Start();
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(live.boxCloser.closed[0].text,
            BoxText(ErrorReportText("Invalid picture", "Form_Load",
                                    ReportLineOf("Form_Load", "load the cursor"))));
  // The default stored for Text21 shows that the load went on past the failed cursor step.
  EXPECT_EQ(live.Stored("Text21"), "0.3");
  // The failed picture leaves the button with the arrow.
  EXPECT_EQ(MoveTo(kButton), Qt::ArrowCursor);
}

}  // namespace
}  // namespace tindrel::testing
