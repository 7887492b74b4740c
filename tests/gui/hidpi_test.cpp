/*
 * Checks the layout of the live window at whatever scale and DPI it is run under. The fixture
 * starts the window, and Visible picks out the designed controls whose whole rectangle, mapped
 * into window coordinates, lies inside the window. Those controls are checked for overlap with
 * their siblings, for staying inside their parent, for captions that fit, and for checkboxes whose
 * background matches the frame around them.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include "live_window.h"
#include "window/form_design.h"

// Run once at the default scale, and by ctest again at other scale factors
// and dots per inch (see CMakeLists.txt).

namespace tindrel::testing {
namespace {

class HiDpi : public ::testing::Test {
 protected:
  void SetUp() override { live.Start(); }
  // The visible controls: those inside the client area.
  std::vector<QWidget*> Visible() {
    std::vector<QWidget*> visible;
    for (const ControlDesign& design : Form1Controls()) {
      QWidget& control = live.Control(design.name);
      // mapTo turns the control's origin into window coordinates, so nested controls can be
      // compared with the window's own rectangle.
      const QRect inWindow(control.mapTo(&live.Window(), QPoint()), control.size());
      // A control that lies wholly or partly outside the client area is left out of every test.
      if (live.Window().rect().contains(inWindow)) visible.push_back(&control);
    }
    return visible;
  }
  LiveWindow live;
};

TEST_F(HiDpi, NoTwoControlsOverlapAndEachStaysInsideItsContainer) {
  const std::vector<QWidget*> visible = Visible();
  ASSERT_FALSE(visible.empty());
  for (QWidget* control : visible) {
    // geometry is given in the parent's coordinates, so it can be compared with the parent's rect
    // directly.
    EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
        << control->objectName().toStdString();
    for (QWidget* other : visible) {
      // Only siblings are compared, because geometries of controls with different parents are in
      // different coordinates.
      if (other != control && other->parentWidget() == control->parentWidget()) {
        EXPECT_FALSE(control->geometry().intersects(other->geometry()))
            << control->objectName().toStdString() << " and " << other->objectName().toStdString();
      }
    }
  }
}

TEST_F(HiDpi, EveryCaptionFitsItsControl) {
  for (QWidget* control : Visible()) {
    const std::string name = control->objectName().toStdString();
    if (auto* checkBox = qobject_cast<QCheckBox*>(control)) {
      QStyleOptionButton option;
      option.initFrom(checkBox);
      option.text = checkBox->text();
      // SE_CheckBoxContents is the area to the right of the indicator, where the style draws the
      // caption.
      const QRect label =
          checkBox->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, checkBox);
      EXPECT_LE(checkBox->fontMetrics().horizontalAdvance(checkBox->text()), label.width()) << name;
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      // Strictly less than the width, unlike the checkbox test, because the button's width
      // includes its own borders.
      EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width()) << name;
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
      EXPECT_LT(frame->fontMetrics().horizontalAdvance(frame->title()), frame->width()) << name;
    }
  }
}

TEST_F(HiDpi, CheckBoxesShowNoPatchOnTheirFrames) {
  // Focus goes to the button so that no checkbox is tinted by focus while it is sampled.
  live.Control("PushButton2").setFocus();  // no focus tint on a checkbox
  for (const char* name : {"Check1", "Check2", "Check3", "Check4"}) {
    QWidget& checkBox = live.Control(name);
    QWidget& frame = *checkBox.parentWidget();
    // The frame just below the checkbox, clear of every control.
    const QPoint below = checkBox.geometry().bottomLeft() + QPoint(2, 3);
    // Without a child at that point, the sampled pixel is the frame's own background.
    ASSERT_EQ(frame.childAt(below), nullptr) << name;
    const QPixmap picture = frame.grab();
    // The grab has device pixels, so the logical point is scaled; at ratio 2, (10, 40) becomes
    // (20, 80).
    const QColor frameColour = picture.toImage().pixelColor(below * picture.devicePixelRatio());
    // The checkbox's most common colour must equal the frame's, or the box would show as a patch
    // on it.
    EXPECT_EQ(DominantColour(checkBox), frameColour) << name;
  }
}

}  // namespace
}  // namespace tindrel::testing
