/*
 * Tests the skin step of Form_Load over AppFixture's fakes, with the skin at /opt/tindrel/x/o.cjs.
 * With the file present, the step recolours the window, frames and check boxes to
 * kButtonFaceColour, then makes the skin calls in kAllCalls order, each logged by
 * FakeSkinFramework. A colour the form refuses stops the step before any skin call, and a refused
 * skin call stops the calls after it. Either way one error box is raised, and the pointer, caption
 * and stored texts are still set afterwards.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "common/error_trap.h"
#include "report_lines.h"

namespace tindrel {
namespace {

using testing::AppFixture;
using Calls = std::vector<std::string>;

constexpr const char* kSkinFile = "/opt/tindrel/x/o.cjs";
constexpr uint32_t kWhite = 0xFFFFFF;

const Calls kAllCalls = {
    "LoadSkin /opt/tindrel/x/o.cjs",
    "OptionFlags",
    "SetOptionFlags 2147483655",  // 0x80000006 read back with bit 0 set
    "SetSkinWindowFrame true",
    "SetSkinSystemColours true",
    "ApplyToWindow " + std::to_string(testing::FakeForm::kWindowHandle),
};

class ApplySkin : public ::testing::Test {
 protected:
  // The value the fake hands back from OptionFlags; the SetOptionFlags entry in kAllCalls depends
  // on it.
  void SetUp() override { fixture.skin.optionFlags = 0x80000006; }

  // The designed colours with the window and the six recoloured controls replaced, so every other
  // control must keep its designed colour.
  std::map<std::string, uint32_t, std::less<>> ColoursExpected(uint32_t recoloured) {
    std::map<std::string, uint32_t, std::less<>> colours = fixture.form.backColors;
    colours["Form1"] = recoloured;
    for (const char* control : {"Frame1", "Frame2", "Check1", "Check2", "Check3", "Check4"})
      colours[control] = recoloured;
    return colours;
  }

  AppFixture fixture;
};

TEST_F(ApplySkin, WithoutASkinFileNothingChanges) {
  // Copied before Form_Load, so any change during the load shows.
  const auto designed = fixture.form.backColors;
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.backColors, designed);
  EXPECT_EQ(fixture.form.backColors.at("Frame1"), kWhite);
  EXPECT_TRUE(fixture.skin.calls.empty());
}

TEST_F(ApplySkin, AHiddenSkinFileCountsAsAbsent) {
  fixture.files.Add(kSkinFile);
  // The file exists but is hidden. The step must treat it as absent, with no skin call and no box.
  fixture.files.hidden.insert(kSkinFile);
  const auto designed = fixture.form.backColors;
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.backColors, designed);
  EXPECT_TRUE(fixture.skin.calls.empty());
  EXPECT_TRUE(fixture.boxes.shown.empty());
}

TEST_F(ApplySkin, RecoloursFramesAndCheckBoxesThenMakesTheFiveCallsInOrder) {
  fixture.files.Add(kSkinFile);
  const auto expected = ColoursExpected(kButtonFaceColour);
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.backColors, expected);
  EXPECT_EQ(fixture.skin.calls, kAllCalls);
  EXPECT_TRUE(fixture.boxes.shown.empty());
}

TEST_F(ApplySkin, ARefusedColourEndsItBeforeTheSkinIsLoaded) {
  fixture.files.Add(kSkinFile);
  fixture.form.setBackColor = [](std::string_view control) {
    if (control == "Frame2") throw RuntimeError("Invalid property value");
  };
  fixture.app.Form_Load();
  // From the colours left: Check3 is recoloured before Frame2 is refused, and Check4 comes later
  // and is never reached.
  EXPECT_EQ(fixture.form.backColors.at("Check3"), kButtonFaceColour);
  EXPECT_EQ(fixture.form.backColors.at("Frame2"), kWhite);
  EXPECT_EQ(fixture.form.backColors.at("Check4"), kWhite);
  EXPECT_TRUE(fixture.skin.calls.empty());
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text,
            ErrorReportText("Invalid property value", "Form_Load",
                            testing::ReportLineOf("Form_Load", "apply the skin")));
}

struct RefusedCall {
  const char* name;
  // The refused call is not logged. For example, refusing SetOptionFlags leaves the first 2
  // entries, LoadSkin and OptionFlags.
  size_t callsMade;  // before the refused one
};

class ApplySkinRefused : public ApplySkin, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(ApplySkinRefused, EndsThereIsReportedAtLine100AndStartUpGoesOn) {
  fixture.files.Add(kSkinFile);
  // A cursor file, so the later pointer step has something to load.
  fixture.files.Add("/opt/tindrel/HAND-M.CUR");
  fixture.skin.refusedCall = GetParam().name;
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.skin.calls, Calls(kAllCalls.begin(), kAllCalls.begin() + GetParam().callsMade));
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text,
            ErrorReportText(std::string("The skin component refused ") + GetParam().name,
                            "Form_Load", testing::ReportLineOf("Form_Load", "apply the skin")));
  // The pointer, caption and stored Text21 show that the steps after the skin still ran.
  EXPECT_EQ(fixture.form.customPointer, "/opt/tindrel/HAND-M.CUR");
  EXPECT_EQ(fixture.form.Caption("Form1"), "Tindrel");
  EXPECT_EQ(fixture.form.texts["Text21"], "0.3");
}

INSTANTIATE_TEST_SUITE_P(
    EachCall, ApplySkinRefused,
    ::testing::Values(RefusedCall{"LoadSkin", 0}, RefusedCall{"OptionFlags", 1},
                      RefusedCall{"SetOptionFlags", 2}, RefusedCall{"SetSkinWindowFrame", 3},
                      RefusedCall{"SetSkinSystemColours", 4}, RefusedCall{"ApplyToWindow", 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindrel
