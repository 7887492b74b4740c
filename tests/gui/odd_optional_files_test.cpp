// Optional files and the settings file of the wrong kind: a FIFO or a
// device is never read (reading would hang the start-up or never end) and
// is named in the usual report; a folder or file where the other kind is
// looked for lets the next folder's one be found.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/error_trap.h"
#include "live_window.h"
#include "qt/qt_message_boxes.h"
#include "program_folder_files.h"
#include "report_lines.h"
#include "unscramble.h"

namespace tindrel::testing {
namespace {

void MakeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

std::filesystem::path SettingsFileOf(LiveWindow& live) {
  return std::filesystem::path(live.configFolder.path().toStdString()) / "Quenvar" / "Tindrel.conf";
}

TEST(OddOptionalFiles, ACursorFifoIsReportedAtLine104AndStartUpGoesOn) {
  LiveWindow live;
  MakeFifo(live.DataFile("HAND-M.CUR"));
  live.Start();
  ASSERT_EQ(live.boxCloser.closed.size(), 1u);
  EXPECT_EQ(
      live.boxCloser.closed[0].text.toStdString(),
      BoxText(ErrorReportText("Cannot read the cursor file: " +
                                  live.DataFile("HAND-M.CUR").string() + " is not a regular file",
                              "Form_Load", ReportLineOf("Form_Load", "load the cursor")))
          .toStdString());
  EXPECT_EQ(live.Stored("Text21"), "0.3");
}

TEST(OddOptionalFiles, ASkinFifoIsPassedOverForTheNextFolders) {
  LiveWindow live;
  MakeFifo(live.ProgramFile("x/o.cjs"));
  WriteFile(live.DataFile("x/o.cjs"), "QPushButton { color: #204060; }");
  live.Start();
  EXPECT_TRUE(live.boxCloser.closed.empty());
  EXPECT_EQ(live.Window().styleSheet(), "QPushButton { color: #204060; }");
}

TEST(OddOptionalFiles, AFolderNamedLikeTheCursorLetsTheDataFoldersCursorBeFound) {
  LiveWindow live;
  std::filesystem::create_directories(live.ProgramFile("HAND-M.CUR"));
  WriteFile(live.DataFile("HAND-M.CUR"), CursorFileBytes({5, 3}));
  live.Start();
  EXPECT_TRUE(live.boxCloser.closed.empty());
  live.form.SetPointer(PointerKind::Custom);
  EXPECT_EQ(live.Window().cursor().shape(), Qt::BitmapCursor);
}

TEST(OddOptionalFiles, AFileNamedSamplesLetsTheDataFoldersSamplesBeListed) {
  LiveWindow live;
  WriteFile(live.ProgramFile("Samples"), "not a folder");
  WriteFile(live.DataFile("Samples/a.txt"), "a");
  live.Start();
  EXPECT_TRUE(live.boxCloser.closed.empty());
  EXPECT_EQ(Unscramble(live.Stored("Snapshot"), "brindlex"),
            live.DataFile("Samples/a.txt").string());
}

TEST(OddOptionalFiles, ASettingsFileLinkedToADeviceOrAFifoIsNotReadAndTheBoxSaysWhy) {
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "/dev/zero");
    LiveWindow live;
    const std::filesystem::path settings = SettingsFileOf(live);
    std::filesystem::create_directories(settings.parent_path());
    if (fifo) {
      MakeFifo(settings);
    } else {
      std::filesystem::create_symlink("/dev/zero", settings);
    }
    live.Start();
    // The first start's inventory cannot be stored (its report), nor the
    // values the load writes back (the settings' notice): each says why.
    ASSERT_EQ(live.boxCloser.closed.size(), 2u);
    const std::string why =
        "cannot write " + settings.string() + ": " + settings.string() + " is not a regular file";
    EXPECT_TRUE(live.boxCloser.closed[0].text.startsWith(QString::fromStdString(why)))
        << live.boxCloser.closed[0].text.toStdString();
    EXPECT_TRUE(live.boxCloser.closed[1].text.startsWith(
        QString::fromStdString("Your settings cannot be saved: " + why)))
        << live.boxCloser.closed[1].text.toStdString();
    EXPECT_EQ(live.Control<QLineEdit>("Text21").text(), "0.3");
  }
}

}  // namespace
}  // namespace tindrel::testing
