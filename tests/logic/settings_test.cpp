/*
 * Tests how Form_Load fills the window from the stored settings, and how edits write through to
 * the store. It checks defaults, rate fields derived from intervals, and bad stored values
 * reported at their load line while the load goes on. It also checks numbers stored with the other
 * separator, which are read and shown in the user's form. Each fixture takes the user's decimal
 * separator, and its store records every write in order.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "first_start.h"
#include "common/error_trap.h"
#include "window/setting_keys.h"
#include "report_lines.h"

namespace tindrel {
namespace {

using testing::AppFixture;
using testing::FirstStartWrites;

// The report line of a key's step in the load.
int LoadLineOf(std::string_view key) {
  // Looks up the line by the step name "load <key>", the same names the report table uses.
  return testing::ReportLineOf("Form_Load", "load " + std::string(key));
}

// The checkbox's value as decimal text, or the field's text.
std::string ControlText(AppFixture& fixture, std::string_view key) {
  // Keys beginning with "Check" are checkboxes and show their value; every other key is a text
  // field.
  const std::string name(key);
  return name.starts_with("Check") ? std::to_string(fixture.form.values[name])
                                   : fixture.form.texts[name];
}

class FirstStart : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstStart, FillsTheWindowWithTheDefaultsAndStoresThem) {
  const std::string separator = GetParam();
  AppFixture fixture(separator);
  // Only the snapshot key is stored, so every setting key is missing when the load runs.
  fixture.store[kSnapshotKey] = "already recorded";
  fixture.app.Form_Load();
  EXPECT_TRUE(fixture.boxes.shown.empty());
  for (const auto& setting : kSettingKeys) {
    // Settings the load never reads have no control value to compare.
    if (setting.load == SettingLoad::NotRead) continue;
    EXPECT_EQ(ControlText(fixture, setting.key), FirstStartText(setting, separator)) << setting.key;
  }
  EXPECT_EQ(fixture.store.writes, FirstStartWrites(separator));
}

INSTANTIATE_TEST_SUITE_P(Separators, FirstStart, ::testing::Values(".", ","));

TEST(SettingsLoad, DefaultsAreWrittenInTheUsersFormat) {
  AppFixture fixture(",");
  fixture.app.Form_Load();
  EXPECT_TRUE(fixture.boxes.shown.empty());
  EXPECT_EQ(fixture.form.texts["Text1"], ",001");
  // Text11 is derived from Text1: 1/.001 gives 1000.
  EXPECT_EQ(fixture.form.texts["Text11"], "1000");
  EXPECT_EQ(fixture.form.texts["Text21"], "0,3");
}

TEST(SettingsLoad, RateFieldsAreDerivedFromTheIntervalsNotRead) {
  AppFixture fixture;
  fixture.store["Text1"] = "2";
  fixture.store["Text11"] = "5";
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.texts["Text11"], "0.5");
  // The stored 5 is ignored; Text11 is computed as 1/2 = 0.5 and then written back.
  EXPECT_EQ(fixture.store["Text11"], "0.5");
}

TEST(SettingsLoad, AnExistingEmptyKeyStaysEmpty) {
  AppFixture fixture;
  // A key that exists with an empty value keeps its emptiness and gets no default.
  fixture.store["Text21"] = "";
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.texts["Text21"], "");
}

struct BadValue {
  const char* key;
  const char* stored;
  const char* failingStep;  // the key whose load step fails
  const char* description;
  // Shows the case as key="stored" in the names of failed tests.
  friend void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.key << "=\"" << c.stored << '"';
  }
};

class SettingsLoadReports : public ::testing::TestWithParam<BadValue> {};

TEST_P(SettingsLoadReports, TheFailingLineAndGoesOnWithTheRest) {
  const auto& c = GetParam();
  AppFixture fixture;
  fixture.store["Snapshot"] = "x";
  fixture.store[c.key] = c.stored;
  fixture.app.Form_Load();
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text,
            ErrorReportText(c.description, "Form_Load", LoadLineOf(c.failingStep)));
  EXPECT_EQ(fixture.boxes.shown[0].caption, "Application Error");
  // Text23 is loaded last, so its default proves the load went on past the failure.
  EXPECT_EQ(fixture.form.texts["Text23"], kPauseDefault);  // the load went on to its end
  // A bad stored value is left as it was stored.
  EXPECT_EQ(fixture.store[c.key], c.stored);
}

// Bad Text values are reported at the step of their derived rate field. "0" fails at 1/0, and
// "1e-310" overflows in the reciprocal. Check3 "5" is a number but not a checkbox value, and
// Check1 "70000" is beyond 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsLoadReports,
    ::testing::Values(BadValue{"Check2", "x", "Check2", "Type mismatch"},
                      BadValue{"Check2", "", "Check2", "Type mismatch"},
                      BadValue{"Check1", "70000", "Check1", "Overflow"},
                      BadValue{"Check3", "5", "Check3", "Invalid property value"},
                      BadValue{"Check4", "y", "Check4", "Type mismatch"},
                      BadValue{"Text1", "", "Text11", "Type mismatch"},
                      BadValue{"Text1", "abc", "Text11", "Type mismatch"},
                      BadValue{"Text1", "0", "Text11", "Division by zero"},
                      BadValue{"Text2", "1e-310", "Text12", "Overflow"},
                      BadValue{"Text3", "1e400", "Text13", "Overflow"},
                      // More than the other locale's separator: no number either way.
                      BadValue{"Text1", "1,000.5", "Text11", "Type mismatch"},
                      BadValue{"Text1", "1,2,3", "Text11", "Type mismatch"},
                      BadValue{"Text2", ",", "Text12", "Type mismatch"},
                      BadValue{"Check1", "1;0", "Check1", "Type mismatch"}));

TEST(SettingsLoad, AFailedStepLeavesItsControlAsItWas) {
  AppFixture fixture;
  fixture.store["Check2"] = "x";
  fixture.store["Text1"] = "0";
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.values["Check2"], 0);
  // After Division by zero, Text11 stays empty and the next key, Check3, still loads normally.
  EXPECT_EQ(fixture.form.texts["Text11"], "");
  EXPECT_EQ(fixture.form.values["Check3"], 0);
}

struct OtherLocaleCase {
  const char* separator;
  const char* key;
  const char* stored;
  const char* shown;  // the field's text or the checkbox's value
};

void PrintTo(const OtherLocaleCase& c, std::ostream* os) {
  *os << c.key << "=\"" << c.stored << "\" under \"" << c.separator << '"';
}

class StoredUnderAnotherLocale : public ::testing::TestWithParam<OtherLocaleCase> {};

TEST_P(StoredUnderAnotherLocale, IsReadAsThatNumberAndWrittenInTheUsersForm) {
  const auto& c = GetParam();
  AppFixture fixture(c.separator);
  fixture.store["Snapshot"] = "x";
  fixture.store[c.key] = c.stored;
  fixture.app.Form_Load();
  EXPECT_TRUE(fixture.boxes.shown.empty());
  EXPECT_EQ(ControlText(fixture, c.key), c.shown);
  if (!std::string_view(c.key).starts_with("Check")) {
    EXPECT_EQ(fixture.store[c.key], c.shown);
  }
}

// Only the separator is swapped, so the surrounding spaces of " -1,5e2 " stay. Check2 "1,0" is
// read as 1.0, and Check3 "0.6" rounds to 1. Only text fields are written back.
INSTANTIATE_TEST_SUITE_P(Keys, StoredUnderAnotherLocale,
                         ::testing::Values(OtherLocaleCase{".", "Text1", ",001", ".001"},
                                           OtherLocaleCase{".", "Text21", "0,3", "0.3"},
                                           OtherLocaleCase{".", "Text22", " -1,5e2 ", " -1.5e2 "},
                                           OtherLocaleCase{".", "Check2", "1,0", "1"},
                                           OtherLocaleCase{",", "Text1", ".001", ",001"},
                                           OtherLocaleCase{",", "Text3", "2.", "2,"},
                                           OtherLocaleCase{",", "Text23", "0.3", "0,3"},
                                           OtherLocaleCase{",", "Check3", "0.6", "1"}));

TEST(SettingsLoad, AStoredValueTheControlShowsOtherwiseIsWrittenBackAsStored) {
  AppFixture fixture;
  fixture.store["Snapshot"] = "x";
  // Both read as 1, but the store keeps their original text until the user changes the box.
  fixture.store["Check1"] = "01";
  fixture.store["Check3"] = " 1";
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.values["Check1"], 1);
  EXPECT_EQ(fixture.form.values["Check3"], 1);
  EXPECT_EQ(fixture.store["Check1"], "01");
  EXPECT_EQ(fixture.store["Check3"], " 1");
  fixture.form.SetValue("Check3", 0);  // a change by the user is written as it is
  fixture.form.SetValue("Check3", 1);
  EXPECT_EQ(fixture.store["Check3"], "1");
}

TEST(WriteThrough, EveryKeystrokeIsStored) {
  AppFixture fixture;
  // Each SetText is stored at once, including the partial "1.".
  for (const char* typed : {"1", "1.", "1.5"}) fixture.form.SetText("Text21", typed);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Text21", "1"}, {"Text21", "1."}, {"Text21", "1.5"}};
  EXPECT_EQ(fixture.store.writes, expected);
}

TEST(WriteThrough, ACheckboxClickStoresItsValue) {
  AppFixture fixture;
  fixture.form.SetValue("Check3", 1);
  fixture.form.SetValue("Check3", 0);
  const std::vector<std::pair<std::string, std::string>> expected = {{"Check3", "1"},
                                                                     {"Check3", "0"}};
  EXPECT_EQ(fixture.store.writes, expected);
}

TEST(WriteThrough, AStoreThatCannotBeWrittenIsReportedOnceAndTheWindowGoesOn) {
  AppFixture fixture;
  // Every write fails, yet only one box appears for the three changes.
  fixture.store.failWrites = true;
  fixture.form.SetText("Text21", "1");
  fixture.form.SetText("Text21", "12");
  fixture.form.SetValue("Check2", 1);
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_NE(fixture.boxes.shown[0].text.find("the disk is full"), std::string::npos);
  // The controls keep the new values even though storing them failed.
  EXPECT_EQ(fixture.form.texts["Text21"], "12");
  EXPECT_EQ(fixture.form.values["Check2"], 1);
}

}  // namespace
}  // namespace tindrel
