#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <gtest/gtest.h>
#include <map>

#include "live_window.h"
#include "program_folder_files.h"
#include "shell/readable_text.h"

namespace tindrel::testing {
namespace {

// A dark colour scheme as qt6ct's "darker" or a dark KDE scheme gives it:
// light text meant for dark backgrounds.
QPalette DarkScheme() {
  QPalette dark(QColor(0x35, 0x35, 0x35));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    dark.setColor(role, QColor(0xFC, 0xFC, 0xFC));
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  return dark;
}

// The palette of the application while it lives, as a desktop sets it.
class SchemeOfTheDesktop {
 public:
  explicit SchemeOfTheDesktop(const QPalette& palette) : earlier_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~SchemeOfTheDesktop() { QApplication::setPalette(earlier_); }

 private:
  QPalette earlier_;
};

// Where a control's caption is drawn, beside whatever else the control draws.
QRect CaptionArea(QWidget& control) {
  const QRect whole = control.rect();
  if (qobject_cast<QGroupBox*>(&control)) {
    return whole.adjusted(0, 0, 0,
                          control.fontMetrics().height() - whole.height());  // the title's line
  }
  if (qobject_cast<QCheckBox*>(&control)) {
    const int indicator =
        control.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
        control.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    return whole.adjusted(indicator, 0, 0, 0);
  }
  return whole.adjusted(whole.width() / 4, 4, -whole.width() / 4, -4);  // a push button's middle
}

// On the control's picture as the screen shows it: the contrast of the
// caption's strongest pixel to the colour around it.
double CaptionContrast(QWidget& control) {
  const QImage picture = control.grab().toImage().copy(CaptionArea(control));
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y) & 0xFFFFFF];
  const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                            return a.second < b.second;
                          })->first;
  double strongest = 1;
  for (const auto& [colour, count] : counts)
    strongest = std::max(strongest, ContrastRatio(colour, background));
  return strongest;
}

const char* const kCaptioned[] = {"PushButton1", "Frame1", "Check1",      "Check2",     "Check3",
                                  "Frame2",      "Check4", "PushButton3", "PushButton2"};

TEST(DarkScheme, EveryCaptionReadsOnTheDesignedWhite) {
  const SchemeOfTheDesktop dark(DarkScheme());
  LiveWindow live;
  live.Start();
  EXPECT_EQ(DominantColour(live.Window()), QColor(Qt::white));
  for (const char* name : kCaptioned) EXPECT_GE(CaptionContrast(live.Control(name)), 4.5) << name;
}

TEST(DarkScheme, TheSystemTextColourStaysWhereItReadsAndASkinStillWins) {
  QPalette navy = QApplication::palette();
  navy.setColor(QPalette::WindowText, QColor(0x20, 0x30, 0x80));
  struct Case {
    QPalette scheme;
    std::string skin;  // empty: none
    QColor checkBoxText;
  };
  const Case cases[] = {
      {navy, "", QColor(0x20, 0x30, 0x80)},
      {DarkScheme(), "", Qt::black},
      {DarkScheme(), "QCheckBox { color: #a0a0a0; }", QColor(0xA0, 0xA0, 0xA0)},
  };
  for (const Case& test : cases) {
    const SchemeOfTheDesktop scheme(test.scheme);
    LiveWindow live;
    if (!test.skin.empty())
      WriteFile(live.ProgramFile("x/o.cjs"), QByteArray::fromStdString(test.skin));
    live.Start();
    auto& check4 = live.Control("Check4");
    EXPECT_EQ(check4.palette().color(check4.foregroundRole()).name(), test.checkBoxText.name())
        << test.skin;
  }
}

}  // namespace
}  // namespace tindrel::testing
