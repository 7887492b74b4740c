/*
 * Tests, against a live window, how start-up applies the skin file x/o.cjs from the program
 * folder. Each test writes its files first and only then calls live.Start, because the skin is
 * read during start-up. ExpectColours then checks the window, both frames and the four check boxes
 * together, and checks that PushButton2 stays white. A broken skin must leave one error box, the
 * recolouring already done and no style sheet, and the later start-up steps must still run.
 */
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "common/error_trap.h"
#include "common/runtime_error.h"
#include "live_window.h"
#include "program_folder_files.h"
#include "window/form_design.h"
#include "report_lines.h"

namespace tindrel::testing {
namespace {

// The controls recoloured along with the window. PushButton2 is not among them, and ExpectColours
// checks that it stays white.
const char* const kTakesTheWindowColour[] = {"Frame1", "Frame2", "Check1",
                                             "Check2", "Check3", "Check4"};

QColor ButtonFace() { return QGuiApplication::palette().color(QPalette::Button); }

// Reads the widget's own palette at its own background role, not at a fixed role, so it sees what
// the skin set on that widget.
QColor Background(QWidget& widget) { return widget.palette().color(widget.backgroundRole()); }

class Skin : public ::testing::Test {
 protected:
  std::filesystem::path SkinFile() { return live.ProgramFile("x/o.cjs"); }

  void ExpectColours(const QColor& colour) {
    EXPECT_EQ(Background(live.Window()), colour);
    for (const char* control : kTakesTheWindowColour)
      EXPECT_EQ(Background(live.Control(control)), colour) << control;
    EXPECT_EQ(Background(live.Control("PushButton2")), QColor(Qt::white));
  }

  LiveWindow live;
};

TEST_F(Skin, WithoutASkinFileTheWindowKeepsItsDesignedWhite) {
  live.Start();
  ExpectColours(Qt::white);
  EXPECT_TRUE(live.Window().styleSheet().isEmpty());
}

// A directory at the skin's path must not be taken for a skin. The colours stay as designed and no
// box is raised.
TEST_F(Skin, AFolderNamedLikeTheSkinCountsAsAbsent) {
  std::filesystem::create_directories(SkinFile());
  live.Start();
  ExpectColours(Qt::white);
  EXPECT_TRUE(live.boxCloser.closed.empty());
}

TEST_F(Skin, ASkinFileTurnsWindowFramesAndCheckBoxesButtonFaceAndSetsTheSheet) {
  // If the platform's button face were white, recolouring could not be told apart from no change,
  // so the test stops here.
  ASSERT_NE(ButtonFace(), QColor(Qt::white));
  // Rules for the buttons only, so the button face shows everywhere else.
  WriteFile(SkinFile(), "QPushButton { color: #204060; }");
  live.Start();
  EXPECT_TRUE(live.boxCloser.closed.empty());
  ExpectColours(ButtonFace());
  EXPECT_EQ(DominantColour(live.Control("Check4")), ButtonFace());
  EXPECT_EQ(live.Window().styleSheet(), "QPushButton { color: #204060; }");
  // The sheet's QPushButton rule reaches the button's palette: color #204060 becomes ButtonText
  // 0x204060.
  EXPECT_EQ(live.Control("PushButton2").palette().color(QPalette::ButtonText), QColor(0x204060));
}

// 0x336699 splits into red 0x33, green 0x66 and blue 0x99. kButtonFaceColour resolves to the
// palette's button colour.
TEST_F(Skin, ColourValuesAreRedGreenBlueOrTheButtonFace) {
  live.form.SetBackColor("Frame1", 0x336699);
  EXPECT_EQ(Background(live.Control("Frame1")), QColor(0x33, 0x66, 0x99));
  live.form.SetBackColor("Form1", kButtonFaceColour);
  EXPECT_EQ(Background(live.Window()), ButtonFace());
  // Neither value is a plain RGB colour or kButtonFaceColour. Each must throw, and Check1 must
  // keep its designed white.
  for (uint32_t refused : {0x01000000u, 0x80000005u}) {
    EXPECT_THROW(live.form.SetBackColor("Check1", refused), RuntimeError) << refused;
  }
  EXPECT_EQ(Background(live.Control("Check1")), QColor(Qt::white));
}

// One malformed skin: the suffix for the test's name, the file's bytes, and the phrase that
// follows the file's path in the error report.
struct BrokenSkin {
  const char* name;
  QByteArray bytes;
  const char* description;
};

class BrokenSkinFile : public Skin, public ::testing::WithParamInterface<BrokenSkin> {};

TEST_P(BrokenSkinFile, IsReportedAtLine100AndTheLaterStepsStillRun) {
  WriteFile(SkinFile(), GetParam().bytes);
  // A cursor file for the later pointer step to load, so the test can show that step ran after the
  // skin failed.
  WriteFile(live.ProgramFile("HAND-M.CUR"), CursorFileBytes({4, 4}));
  live.Start();
  const std::string description =
      "The skin file " + SkinFile().string() + " " + GetParam().description;
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(live.boxCloser.closed[0].text,
            BoxText(ErrorReportText(description, "Form_Load",
                                    ReportLineOf("Form_Load", "apply the skin"))));
  // Recoloured before the skin was refused, and no sheet set.
  ExpectColours(ButtonFace());
  EXPECT_TRUE(live.Window().styleSheet().isEmpty());
  // Lines 102, 104 and the rest ran.
  live.form.SetPointer(PointerKind::Custom);
  EXPECT_EQ(live.Window().cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(live.Window().windowTitle(), "Tindrel");
  EXPECT_EQ(live.Stored("Text21"), "0.3");
}

// Two style sheets with brace errors, and one whose comment holds a lone 0xE9 byte, which is not
// valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Skin, BrokenSkinFile,
    ::testing::Values(BrokenSkin{"UnbalancedBrace", "QWidget { background: red; ",
                                 "is not a valid style sheet"},
                      BrokenSkin{"StrayClosingBrace", "QPushButton { color: red; } }",
                                 "is not a valid style sheet"},
                      BrokenSkin{"Latin1Text", "/* caf\xe9 */ QWidget { }", "is not UTF-8 text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Skin, TheExampleSkinLoadsAndKeepsTheDesignedSizesAndFonts) {
  QFile example(TINDREL_EXAMPLE_SKIN);
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  WriteFile(SkinFile(), example.readAll());
  // A second window with no skin applied, used as the yardstick for sizes and fonts.
  LiveWindow plain;
  plain.Start();
  live.Start();
  EXPECT_TRUE(live.boxCloser.closed.empty());
  EXPECT_FALSE(live.Window().styleSheet().isEmpty());
  EXPECT_EQ(live.Window().size(), plain.Window().size());
  for (const auto& design : Form1Controls()) {
    const std::string name(design.name);
    // QFontInfo gives the font actually resolved, so a sheet that changes the family or size is
    // caught even where the requested font looks unchanged.
    EXPECT_EQ(live.Control(name).geometry(), plain.Control(name).geometry()) << name;
    EXPECT_EQ(QFontInfo(live.Control(name).font()).family(),
              QFontInfo(plain.Control(name).font()).family())
        << name;
    EXPECT_EQ(QFontInfo(live.Control(name).font()).pointSizeF(),
              QFontInfo(plain.Control(name).font()).pointSizeF())
        << name;
  }
}

}  // namespace
}  // namespace tindrel::testing
