#include <gtest/gtest.h>

#include "app_fixture.h"
#include "common/error_trap.h"

namespace tindrel {
namespace {

using testing::AppFixture;

TEST(SettingsLoad, FirstStartFillsTheWindowWithTheDefaultsAndStoresThem) {
  AppFixture fixture;
  fixture.store["Snapshot"] = "already recorded";
  fixture.app.Form_Load();
  EXPECT_TRUE(fixture.boxes.shown.empty());
  auto& form = fixture.form;
  EXPECT_EQ(form.values["Check1"], 1);
  EXPECT_EQ(form.values["Check2"], 0);
  EXPECT_EQ(form.values["Check3"], 0);
  EXPECT_EQ(form.values["Check4"], 1);
  for (const char* field : {"Text1", "Text2", "Text3"}) EXPECT_EQ(form.texts[field], ".001");
  for (const char* field : {"Text11", "Text12", "Text13"}) EXPECT_EQ(form.texts[field], "1000");
  for (const char* field : {"Text21", "Text22", "Text23"}) EXPECT_EQ(form.texts[field], "0.3");
  // Written back as the controls change, in the load's order; a checkbox
  // whose default equals its initial clear state is not written.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Check1", "1"},    {"Check4", "1"},    {"Text1", ".001"},  {"Text2", ".001"},
      {"Text3", ".001"},  {"Text13", "1000"}, {"Text12", "1000"}, {"Text11", "1000"},
      {"Text21", "0.3"},  {"Text22", "0.3"},  {"Text23", "0.3"}};
  EXPECT_EQ(fixture.store.writes, expected);
}

TEST(SettingsLoad, DefaultsAreWrittenInTheUsersFormat) {
  AppFixture fixture(",");
  fixture.app.Form_Load();
  EXPECT_TRUE(fixture.boxes.shown.empty());
  EXPECT_EQ(fixture.form.texts["Text1"], ",001");
  EXPECT_EQ(fixture.form.texts["Text11"], "1000");
  EXPECT_EQ(fixture.form.texts["Text21"], "0,3");
}

TEST(SettingsLoad, RateFieldsAreDerivedFromTheIntervalsNotRead) {
  AppFixture fixture;
  fixture.store["Text1"] = "2";
  fixture.store["Text11"] = "5";
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.texts["Text11"], "0.5");
  EXPECT_EQ(fixture.store["Text11"], "0.5");
}

TEST(SettingsLoad, AnExistingEmptyKeyStaysEmpty) {
  AppFixture fixture;
  fixture.store["Text21"] = "";
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.texts["Text21"], "");
}

struct BadValue {
  const char* key;
  const char* stored;
  int line;
  const char* description;
  friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.key << "=\"" << c.stored << '"'; }
};

class SettingsLoadReports : public ::testing::TestWithParam<BadValue> {};

TEST_P(SettingsLoadReports, TheFailingLineAndGoesOnWithTheRest) {
  const auto& c = GetParam();
  AppFixture fixture;
  fixture.store["Snapshot"] = "x";
  fixture.store[c.key] = c.stored;
  fixture.app.Form_Load();
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.boxes.shown[0].text, ErrorReportText(c.description, "Form_Load", c.line));
  EXPECT_EQ(fixture.boxes.shown[0].caption, "Application Error");
  EXPECT_EQ(fixture.form.texts["Text23"], "0.3");  // the load went on to its end
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsLoadReports,
    ::testing::Values(BadValue{"Check2", "x", 132, "Type mismatch"},
                      BadValue{"Check2", "", 132, "Type mismatch"},
                      BadValue{"Check1", "70000", 130, "Overflow"},
                      BadValue{"Check3", "5", 134, "Invalid property value"},
                      BadValue{"Text1", "", 148, "Type mismatch"},
                      BadValue{"Text1", "abc", 148, "Type mismatch"},
                      BadValue{"Text1", "0", 148, "Division by zero"},
                      BadValue{"Text2", "1e-310", 146, "Overflow"},
                      BadValue{"Text3", "1e400", 144, "Overflow"}));

TEST(SettingsLoad, AFailedStepLeavesItsControlAsItWas) {
  AppFixture fixture;
  fixture.store["Check2"] = "x";
  fixture.store["Text1"] = "0";
  fixture.app.Form_Load();
  EXPECT_EQ(fixture.form.values["Check2"], 0);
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
  const std::string_view key = c.key;
  const std::string shown = key.starts_with("Check") ? std::to_string(fixture.form.values[c.key])
                                                     : fixture.form.texts[c.key];
  EXPECT_EQ(shown, c.shown);
  if (!key.starts_with("Check")) EXPECT_EQ(fixture.store[c.key], c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StoredUnderAnotherLocale,
    ::testing::Values(OtherLocaleCase{".", "Text1", ",001", ".001"},
                      OtherLocaleCase{".", "Text21", "0,3", "0.3"},
                      OtherLocaleCase{".", "Text22", " -1,5e2 ", " -1.5e2 "},
                      OtherLocaleCase{".", "Check2", "1,0", "1"},
                      OtherLocaleCase{",", "Text1", ".001", ",001"},
                      OtherLocaleCase{",", "Text3", "2.", "2,"},
                      OtherLocaleCase{",", "Text23", "0.3", "0,3"},
                      OtherLocaleCase{",", "Check3", "0.6", "1"}));

// Text that differs in more than the separator is no number either way; as
// the user typed it, it stays.
TEST(StoredUnderAnotherLocale, OnlyTheSeparatorMayDiffer) {
  const BadValue cases[] = {{"Text1", "1,000.5", 148, "Type mismatch"},
                            {"Text1", "1,2,3", 148, "Type mismatch"},
                            {"Text2", ",", 146, "Type mismatch"},
                            {"Check1", "1;0", 130, "Type mismatch"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    AppFixture fixture;
    fixture.store["Snapshot"] = "x";
    fixture.store[c.key] = c.stored;
    fixture.app.Form_Load();
    ASSERT_EQ(fixture.boxes.shown.size(), 1u);
    EXPECT_EQ(fixture.boxes.shown[0].text, ErrorReportText(c.description, "Form_Load", c.line));
    EXPECT_EQ(fixture.store[c.key], c.stored);
  }
}

TEST(SettingsLoad, AStoredValueTheControlShowsOtherwiseIsWrittenBackAsStored) {
  AppFixture fixture;
  fixture.store["Snapshot"] = "x";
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
  for (const char* typed : {"1", "1.", "1.5"}) fixture.form.SetText("Text21", typed);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Text21", "1"}, {"Text21", "1."}, {"Text21", "1.5"}};
  EXPECT_EQ(fixture.store.writes, expected);
}

TEST(WriteThrough, ACheckboxClickStoresItsValue) {
  AppFixture fixture;
  fixture.form.SetValue("Check3", 1);
  fixture.form.SetValue("Check3", 0);
  const std::vector<std::pair<std::string, std::string>> expected = {{"Check3", "1"}, {"Check3", "0"}};
  EXPECT_EQ(fixture.store.writes, expected);
}

TEST(WriteThrough, AStoreThatCannotBeWrittenIsReportedOnceAndTheWindowGoesOn) {
  AppFixture fixture;
  fixture.store.failWrites = true;
  fixture.form.SetText("Text21", "1");
  fixture.form.SetText("Text21", "12");
  fixture.form.SetValue("Check2", 1);
  ASSERT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_NE(fixture.boxes.shown[0].text.find("the disk is full"), std::string::npos);
  EXPECT_EQ(fixture.form.texts["Text21"], "12");
  EXPECT_EQ(fixture.form.values["Check2"], 1);
}

}  // namespace
}  // namespace tindrel
