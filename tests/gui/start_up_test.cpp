/*
 * Tests where start-up finds its skin and cursor, how it reports a settings store it cannot write,
 * and the caption of a box shown before any window exists. Each test builds its own LiveWindow and
 * writes files before Start. The boxes that BoxCloser closed carry the outcome.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "common/error_trap.h"
#include "live_window.h"
#include "program_folder_files.h"
#include "report_lines.h"

namespace tindrel::testing {
namespace {

constexpr const char* kSkin = "QPushButton { color: #204060; }";

TEST(StartUp, SkinAndCursorInTheUserDataFolderAreTaken) {
  LiveWindow live;
  WriteFile(live.DataFile("x/o.cjs"), kSkin);
  WriteFile(live.DataFile("HAND-M.CUR"), CursorFileBytes({5, 3}));
  live.Start();
  EXPECT_TRUE(live.boxCloser.closed.empty());
  EXPECT_EQ(live.Window().styleSheet(), kSkin);
  live.form.SetPointer(PointerKind::Custom);
  EXPECT_EQ(live.Window().cursor().shape(), Qt::BitmapCursor);
}

TEST(StartUp, TheProgramFolderComesBeforeTheUserDataFolder) {
  LiveWindow live;
  // The two sheets differ only in colour, so the sheet that lands shows which folder was read.
  WriteFile(live.DataFile("x/o.cjs"), "QPushButton { color: #000000; }");
  WriteFile(live.ProgramFile("x/o.cjs"), kSkin);
  live.Start();
  EXPECT_EQ(live.Window().styleSheet(), kSkin);
}

TEST(StartUp, AnInventoryThatCannotBeStoredIsReportedAtLine108) {
  LiveWindow live;
  // A file where the settings folder should be: no write can succeed.
  WriteFile(std::filesystem::path(live.configFolder.path().toStdString()) / "Quenvar", "");
  live.Start();
  ASSERT_FALSE(live.boxCloser.closed.empty());
  const BoxCloser::Box& report = live.boxCloser.closed[0];
  EXPECT_EQ(report.caption, "Application Error");
  // The description is empty and only the end of the text is compared, so the write's own message
  // may come first.
  EXPECT_TRUE(report.text.endsWith(
      BoxText(ErrorReportText("", "Form_Load", ReportLineOf("Form_Load", "sample inventory")))))
      << report.text.toStdString();
  // Then at most the one notice of the write-through.
  EXPECT_LE(live.boxCloser.closed.size(), 2u);
}

// No window is started here, so there is no window title to borrow. The box must still carry the
// product name.
TEST(StartUp, ABoxBeforeTheTitleIsSetCarriesTheProductTitle) {
  QtMessageBoxes boxes;
  BoxCloser closer;
  boxes.Show("A box before start-up", std::nullopt, kMbOk);
  ASSERT_EQ(closer.closed.size(), 1u);
  EXPECT_EQ(closer.closed[0].caption, "Tindrel");
}

}  // namespace
}  // namespace tindrel::testing
