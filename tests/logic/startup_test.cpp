/*
 * Tests start-up of the application through AppFixture, which supplies a fake file tree, settings
 * store, message boxes, skin loader and form. Form_Load takes a sample inventory on the first
 * start only and stores it scrambled under "Snapshot". It loads an optional cursor and skin,
 * looking first in the program folder and then in the data folder. When one step fails, start-up
 * reports it in an error box and carries on. The last tests check the error report's text, how the
 * title is shortened, and which pointer shows on hover.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "common/error_trap.h"
#include "common/runtime_error.h"
#include "shell/app_title.h"
#include "unscramble.h"
#include "report_lines.h"

namespace tindrel {
namespace {

using testing::AppFixture;

using testing::Unscramble;

// With no files added, Form_Load shows no box but still writes the Snapshot key as an empty
// string. The pointer stays Default and no custom cursor is set.
TEST(FormLoad, AnEmptyProgramFolderOpensQuietlyAndRecordsAnEmptyInventory) {
  AppFixture fixture;
  fixture.app.Form_Load();
  EXPECT_TRUE(fixture.boxes.shown.empty());
  EXPECT_TRUE(fixture.store.Has("Snapshot"));
  EXPECT_EQ(fixture.store["Snapshot"], "");
  EXPECT_EQ(fixture.form.Caption("Form1"), "Tindrel");
  EXPECT_TRUE(fixture.form.iconSet);
  EXPECT_EQ(fixture.boxes.applicationTitle, "Tindrel");
  EXPECT_EQ(fixture.form.pointer, PointerKind::Default);
  EXPECT_TRUE(fixture.form.customPointer.empty());
}

// An existing Snapshot value, even a plain unscrambled one, is left as it is, although a sample
// file is present that could be recorded.
TEST(FormLoad, ARecordedInventoryIsNotTakenAgain) {
  AppFixture fixture;
  fixture.store["Snapshot"] = "recorded";
  fixture.files.Add("/opt/tindrel/Samples/a.txt");
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.store["Snapshot"], "recorded");
}

// The stored value is compared only after Unscramble with the same key that Inventory uses. The
// two sample paths come back joined by "|" in the order they were added.
TEST(FormLoad, TheFirstStartWithSamplesRecordsThemScrambled) {
  AppFixture fixture;
  fixture.files.Add("/opt/tindrel/Samples/a.txt");
  fixture.files.Add("/opt/tindrel/Samples/b.txt");
  fixture.app.Form_Load();
  EXPECT_EQ(Unscramble(fixture.store["Snapshot"], "brindlex"),
            "/opt/tindrel/Samples/a.txt|/opt/tindrel/Samples/b.txt");
}

// The loadPointer hook throws InvalidPicture for the cursor file. One report then names the cursor
// step and no custom pointer is kept. The later steps still ran: Snapshot was written and Text23
// got its value.
TEST(FormLoad, AnInvalidCursorIsReportedAtLine104AndStartUpGoesOn) {
  AppFixture fixture;
  fixture.files.Add("/opt/tindrel/HAND-M.CUR");
  fixture.form.loadPointer = [](const auto&) { throw InvalidPicture(); };
  fixture.app.Form_Load();
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text,
            ErrorReportText("Invalid picture", "Form_Load",
                            testing::ReportLineOf("Form_Load", "load the cursor")));
  EXPECT_TRUE(fixture.form.customPointer.empty());
  EXPECT_TRUE(fixture.store.Has("Snapshot"));
  EXPECT_EQ(fixture.form.texts["Text23"], "0.3");
}

// A cursor file that is found is only stored as customPointer. The pointer itself stays Default
// until a push button is hovered, as the Hover test shows.
TEST(FormLoad, ACursorFileBecomesThePictureButNotThePointer) {
  AppFixture fixture;
  fixture.files.Add("/opt/tindrel/HAND-M.CUR");
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.customPointer, "/opt/tindrel/HAND-M.CUR");
  EXPECT_EQ(fixture.form.pointer, PointerKind::Default);
}

// When listing the files fails, the report names the inventory step and no Snapshot is written.
// The caption is still set, so start-up went on past the failure.
TEST(FormLoad, AFailingInventoryIsReportedAtLine108AndWritesNothing) {
  AppFixture fixture;
  fixture.files.enumerationFails = true;
  fixture.app.Form_Load();
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text,
            ErrorReportText("Path/File access error", "Form_Load",
                            testing::ReportLineOf("Form_Load", "sample inventory")));
  EXPECT_FALSE(fixture.store.Has("Snapshot"));
  EXPECT_EQ(fixture.form.Caption("Form1"), "Tindrel");
}

// The store refuses every write, so the first box is the inventory report with the "Application
// Error" caption. The click and the text change that follow try more writes, and together they may
// add at most one "cannot be saved" notice.
TEST(FormLoad, AnInventoryTheStoreRefusesIsReportedAtLine108) {
  AppFixture fixture;
  fixture.store.failWrites = true;
  fixture.app.Form_Load();
  ASSERT_FALSE(fixture.boxes.shown.empty());
  EXPECT_EQ(fixture.boxes.shown[0].text,
            ErrorReportText("the disk is full", "Form_Load",
                            testing::ReportLineOf("Form_Load", "sample inventory")));
  EXPECT_EQ(fixture.boxes.shown[0].caption, "Application Error");
  // The write-through's own notice comes at most once more, whatever is
  // changed afterwards.
  fixture.app.CheckBox_Click("Check2");
  fixture.app.TextField_Change("Text21");
  ASSERT_LE(fixture.boxes.shown.size(), 2u);
  for (size_t i = 1; i < fixture.boxes.shown.size(); ++i)
    EXPECT_TRUE(fixture.boxes.shown[i].text.starts_with("Your settings cannot be saved"));
  EXPECT_FALSE(fixture.store.Has("Snapshot"));
}

// Each optional file is looked up in the program folder, then in the
// user's data folder.
struct OptionalFileCase {
  // Used as the suffix of each instantiated test's name by the name generator below.
  const char* name;
  std::vector<const char*> files;
  // Reads, from the fixture after Form_Load, the one outcome this case checks, so each case can
  // compare skin, cursor and inventory results as plain strings.
  std::string (*found)(AppFixture&);  // what start-up made of it
  std::string expected;
};

// Gives the first recorded skin call, or "(none)" when start-up loaded no skin.
std::string SkinLoaded(AppFixture& fixture) {
  return fixture.skin.calls.empty() ? "(none)" : fixture.skin.calls[0];
}
std::string CursorLoaded(AppFixture& fixture) {
  return fixture.form.customPointer.generic_string();
}
// Unscrambles with the same key as the first-start test, so a single sample gives just its own
// path.
std::string Inventory(AppFixture& fixture) {
  return Unscramble(fixture.store["Snapshot"], "brindlex");
}

// Each pair names one kind of file in the program folder and in the data folder. The sample pair
// uses different file names, so the result shows which folder was listed.
constexpr const char* kProgramSkin = "/opt/tindrel/x/o.cjs";
constexpr const char* kDataSkin = "/home/user/.local/share/tindrel/x/o.cjs";
constexpr const char* kProgramCursor = "/opt/tindrel/HAND-M.CUR";
constexpr const char* kDataCursor = "/home/user/.local/share/tindrel/HAND-M.CUR";
constexpr const char* kProgramSample = "/opt/tindrel/Samples/a.txt";
constexpr const char* kDataSample = "/home/user/.local/share/tindrel/Samples/b.txt";

class OptionalFile : public ::testing::TestWithParam<OptionalFileCase> {};

// Also checks that no box was shown, so a file missing from either folder is not an error.
TEST_P(OptionalFile, IsTakenFromTheFirstFolderThatHasIt) {
  AppFixture fixture;
  for (const char* file : GetParam().files) fixture.files.Add(file);
  fixture.app.Form_Load();
  EXPECT_EQ(GetParam().found(fixture), GetParam().expected);
  EXPECT_TRUE(fixture.boxes.shown.empty());
}

// In the two "Behind" cases the program folder holds a folder named like the cursor file, or a
// file named like the Samples folder. The entry in the data folder is still the one taken.
INSTANTIATE_TEST_SUITE_P(
    FormLoad, OptionalFile,
    ::testing::Values(
        OptionalFileCase{
            "SkinInTheDataFolder", {kDataSkin}, SkinLoaded, std::string("LoadSkin ") + kDataSkin},
        OptionalFileCase{"SkinInBoth",
                         {kDataSkin, kProgramSkin},
                         SkinLoaded,
                         std::string("LoadSkin ") + kProgramSkin},
        OptionalFileCase{"NoSkin", {}, SkinLoaded, "(none)"},
        OptionalFileCase{"CursorInTheDataFolder", {kDataCursor}, CursorLoaded, kDataCursor},
        OptionalFileCase{
            "CursorInBoth", {kDataCursor, kProgramCursor}, CursorLoaded, kProgramCursor},
        OptionalFileCase{"SamplesInTheDataFolder", {kDataSample}, Inventory, kDataSample},
        OptionalFileCase{"SamplesInBoth", {kDataSample, kProgramSample}, Inventory, kProgramSample},
        // One of the wrong kind in the program folder hides nothing.
        OptionalFileCase{"CursorBehindAFolderOfItsName",
                         {"/opt/tindrel/HAND-M.CUR/a", kDataCursor},
                         CursorLoaded,
                         kDataCursor},
        OptionalFileCase{"SamplesBehindAFileOfItsName",
                         {"/opt/tindrel/Samples", kDataSample},
                         Inventory,
                         kDataSample}),
    [](const auto& info) { return std::string(info.param.name); });

// The third argument is the number shown after "at line". The parts are joined by fixed CR LF and
// CR CR breaks.
TEST(ErrorReport, HasItsFixedShape) {
  EXPECT_EQ(ErrorReportText("Overflow", "PushButton2_Click", 112),
            "Overflow\r\nin Vostrel2021/08/31.Form1.PushButton2_Click at line 112\r\r"
            "Please email screenshot of this message to support@quenvar.net");
}

// The 50-character title has blanks at 36 and 41. Cutting at the last blank, 41, still leaves 41
// characters, over 40, so it is cut again at 36. Exactly 40 characters pass unchanged, while 41
// with no blank throws RuntimeError.
TEST(AppTitle, IsCutBeforeItsLastBlankUntilItFits) {
  const std::string fifty = "Aaaaaaaaa Bbbbbbbbb Cccccccccc Ddddd Eeee Ffffffff";
  ASSERT_EQ(fifty.size(), 50u);
  ASSERT_EQ(fifty[41], ' ');
  ASSERT_EQ(fifty[36], ' ');
  EXPECT_EQ(ShortenAppTitle(fifty), fifty.substr(0, 36));
  const std::string forty(40, 'x');
  EXPECT_EQ(ShortenAppTitle(forty), forty);
  EXPECT_EQ(ShortenAppTitle("Tindrel"), "Tindrel");
  EXPECT_THROW(ShortenAppTitle(std::string(41, 'x')), RuntimeError);
}

// Hovering a button switches to the Custom pointer and hovering the background switches back to
// Default. Neither handler replaces an Hourglass pointer.
TEST(Hover, TheHandOverButtonsTheArrowElsewhereAndTheHourglassStays) {
  AppFixture fixture;
  fixture.app.PushButton_MouseMove();
  EXPECT_EQ(fixture.form.pointer, PointerKind::Custom);
  fixture.app.Background_MouseMove();
  EXPECT_EQ(fixture.form.pointer, PointerKind::Default);
  fixture.form.pointer = PointerKind::Hourglass;
  fixture.app.PushButton_MouseMove();
  fixture.app.Background_MouseMove();
  EXPECT_EQ(fixture.form.pointer, PointerKind::Hourglass);
}

}  // namespace
}  // namespace tindrel
