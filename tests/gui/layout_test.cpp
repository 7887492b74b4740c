#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

#include "live_window.h"
#include "window/form_design.h"

namespace tindrel::testing {
namespace {

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected pixels below are the designed twips at 96 dots per inch.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96);
    live.Start();
  }
  LiveWindow live;
};

struct Placement {
  const char* control;
  QRect pixels;  // relative to the container
};

TEST_F(Layout, EveryControlSitsAtItsDesignedPlace) {
  const Placement placements[] = {
      {"PushButton1", {8, 8, 520, 27}},   {"Frame1", {8, 38, 520, 124}},
      {"Check1", {16, 20, 157, 17}},      {"Text21", {184, 17, 320, 23}},
      {"Check2", {16, 57, 157, 17}},      {"Text22", {184, 54, 320, 23}},
      {"Check3", {16, 93, 165, 17}},      {"Text23", {184, 90, 320, 23}},
      {"Frame2", {8, 166, 520, 49}},      {"Check4", {16, 20, 285, 17}},
      {"PushButton3", {464, 17, 40, 23}}, {"PushButton2", {8, 222, 520, 27}},
      {"Text1", {16, 270, 41, 23}},       {"Text11", {64, 270, 41, 23}},
      {"Text2", {16, 300, 41, 23}},       {"Text12", {64, 300, 41, 23}},
      {"Text3", {16, 330, 41, 23}},       {"Text13", {64, 329, 41, 23}},
  };
  for (const auto& [control, pixels] : placements)
    EXPECT_EQ(live.Control(control).geometry(), pixels) << control;
  EXPECT_EQ(live.Control("Check1").parentWidget(), &live.Control("Frame1"));
  EXPECT_EQ(live.Control("PushButton3").parentWidget(), &live.Control("Frame2"));
}

TEST_F(Layout, ClientAreaIsFixedAndHidesTheSixIntervalAndRateFields) {
  Form1Window& window = live.Window();
  EXPECT_EQ(window.size(), QSize(536, 256));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  for (const char* field : {"Text1", "Text11", "Text2", "Text12", "Text3", "Text13"}) {
    QWidget& control = live.Control(field);
    EXPECT_GE(control.y(), window.height()) << field;
    EXPECT_TRUE(control.isVisible()) << field;  // so the Tab key still reaches it
  }
}

TEST_F(Layout, WindowOpensCentredOnTheScreen) {
  // Centred by its client area: the decoration may add a few pixels.
  const QMargins decoration = live.Window().windowHandle()->frameMargins();
  const QPoint offset =
      live.Window().geometry().center() - live.Window().screen()->availableGeometry().center();
  EXPECT_LE(std::abs(offset.x()), std::max(decoration.left(), decoration.right()) + 1);
  EXPECT_LE(std::abs(offset.y()), std::max(decoration.top(), decoration.bottom()) + 1);
}

// The fonts asked for, and the height their text is drawn at: 9 and 11.25
// points are 12 and 15 pixels at 96 dots per inch, whichever face the
// machine gives for Arial.
TEST_F(Layout, TextIsBoldArialAt12PixelsAndOnTheButtons15) {
  struct Expected {
    const char* control;
    double points;
    int pixels;
  };
  for (const auto& [control, points, pixels] :
       {Expected{"Frame1", 9.0, 12}, Expected{"Check3", 9.0, 12}, Expected{"Text21", 9.0, 12},
        Expected{"Text13", 9.0, 12}, Expected{"PushButton1", 11.25, 15},
        Expected{"PushButton2", 11.25, 15}, Expected{"PushButton3", 11.25, 15}}) {
    const QFont font = live.Control(control).font();
    EXPECT_EQ(font.family(), "Arial") << control;
    EXPECT_DOUBLE_EQ(font.pointSizeF(), points) << control;
    EXPECT_EQ(font.weight(), QFont::Bold) << control;
    EXPECT_EQ(QFontInfo(font).pixelSize(), pixels) << control;
  }
}

TEST_F(Layout, WindowFramesAndCheckBoxesAreWhite) {
  // Away from the checkboxes, whose focus is drawn as a tint.
  live.Control("PushButton2").setFocus();
  for (const char* control : {"Check1", "Check2", "Check3", "Check4"})
    EXPECT_EQ(DominantColour(live.Control(control)), QColor(Qt::white)) << control;
  EXPECT_EQ(DominantColour(live.Window()), QColor(Qt::white));
  // A frame is a plain border: no shaded panel behind its checkboxes.
  for (const char* frame : {"Frame1", "Frame2"})
    EXPECT_EQ(DominantColour(live.Control(frame)), QColor(Qt::white)) << frame;
}

TEST_F(Layout, EachControlIsFoundAsItsDesignedKindAndNoOther) {
  using Lookup = std::function<QWidget&(std::string_view)>;
  Form1Window& window = live.Window();
  const std::pair<ControlKind, Lookup> lookups[] = {
      {ControlKind::CheckBox, [&](auto name) -> QWidget& { return window.CheckBox(name); }},
      {ControlKind::TextField, [&](auto name) -> QWidget& { return window.TextField(name); }},
      {ControlKind::PushButton, [&](auto name) -> QWidget& { return window.PushButton(name); }},
      {ControlKind::Frame, [&](auto name) -> QWidget& { return window.Frame(name); }}};
  for (const ControlDesign& design : Form1Controls())
    for (const auto& [kind, lookup] : lookups) {
      if (kind == design.kind)
        EXPECT_EQ(&lookup(design.name), &window.Control(design.name)) << design.name;
      else
        EXPECT_THROW(lookup(design.name), std::logic_error) << design.name;
    }
  EXPECT_THROW(window.Control("Check5"), std::logic_error);
}

TEST_F(Layout, AClickOnAFrameLeavesTheFocusWhereItWas) {
  for (const char* frame : {"Frame1", "Frame2"}) {
    live.Control("Text22").setFocus();
    QWidget& widget = live.Control(frame);
    // Inside the border, right of every control the frame holds.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(widget.width() - 4, widget.height() - 6));
    EXPECT_EQ(QApplication::focusWidget(), &live.Control("Text22")) << frame;
  }
}

// The focus after each Tab, starting in the first control.
std::vector<std::string> TabCycle(LiveWindow& live, std::string_view first, int presses) {
  live.Control(first).setFocus(Qt::TabFocusReason);
  std::vector<std::string> visited;
  for (int i = 0; i < presses; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  return visited;
}

TEST_F(Layout, TabRunsByTabIndexSkippingTheFrames) {
  // The six hidden fields start out valid, so no check holds the focus.
  const std::vector<std::string> order = {"Check2",      "Check3", "Check4",      "PushButton2",
                                          "PushButton1", "Text23", "Text22",      "Text21",
                                          "Text11",      "Text1",  "Text12",      "Text2",
                                          "Text13",      "Text3",  "PushButton3", "Check1"};
  EXPECT_EQ(TabCycle(live, "Check1", 16), order);
}

TEST_F(Layout, TabFromCheck4ReachesTheButtonsThenTheLowestPauseField) {
  EXPECT_EQ(TabCycle(live, "Check4", 3),
            (std::vector<std::string>{"PushButton2", "PushButton1", "Text23"}));
  EXPECT_EQ(TabCycle(live, "Text21", 1), (std::vector<std::string>{"Text11"}));
}

}  // namespace
}  // namespace tindrel::testing
