/*
 * These tests check what TextField_LostFocus does to a field's text. An accepted number leaves its
 * own text as typed. If the field has a partner, the partner gets the reciprocal written to the
 * form and to the store. A refused entry shows one box with the message, selects the field, puts
 * the focus back on it and leaves every text as it was.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "window/field_validation.h"

namespace tindrel {
namespace {

using testing::AppFixture;

// One accepted edit. The partner is null for a field that has none.
struct Accepted {
  const char* field;
  const char* text;
  const char* partner;
  const char* partnerText;  // nullptr: the partner is left alone
};

// The pause fields Text21 and Text22 have no partner. An empty entry is accepted but does not
// rewrite the partner. A third comes out as 0.333333333333333.
TEST(FieldValidation, ANumberRewritesItsPartnerWithTheReciprocal) {
  const Accepted cases[] = {{"Text1", "4", "Text11", "0.25"},
                            {"Text11", "1000", "Text1", "0.001"},
                            {"Text12", "0.5", "Text2", "2"},
                            {"Text13", "8", "Text3", "0.125"},
                            {"Text2", "3", "Text12", "0.333333333333333"},
                            {"Text22", "0.3", nullptr, nullptr},
                            {"Text21", "0", nullptr, nullptr},
                            {"Text1", "", "Text11", nullptr},
                            {"Text21", "", nullptr, nullptr}};
  for (const auto& c : cases) {
    AppFixture fixture;
    fixture.form.texts[c.field] = c.text;
    if (c.partner) fixture.form.texts[c.partner] = "untouched";
    fixture.app.TextField_LostFocus(c.field);
    EXPECT_TRUE(fixture.boxes.shown.empty()) << c.field << '=' << c.text;
    if (c.partner) {
      const std::string expected = c.partnerText ? c.partnerText : "untouched";
      EXPECT_EQ(fixture.form.texts[c.partner], expected) << c.field << '=' << c.text;
      if (c.partnerText) {
        EXPECT_EQ(fixture.store[c.partner], expected);
      }
    }
    EXPECT_EQ(fixture.form.texts[c.field], c.text);  // never reformatted
  }
}

// Each row is tried from both sides: 4 gives 0.25 in the other field, and a later 0 in the same
// field is refused with the zero message.
TEST(FieldValidation, EachRowsIntervalAndRateFieldsKeepEachOtherReciprocal) {
  const std::pair<const char*, const char*> rows[] = {
      {"Text1", "Text11"}, {"Text2", "Text12"}, {"Text3", "Text13"}};
  for (const auto& [interval, rate] : rows) {
    for (const auto& [typed, partner] : {std::pair(interval, rate), std::pair(rate, interval)}) {
      AppFixture fixture;
      fixture.form.texts[typed] = "4";
      fixture.app.TextField_LostFocus(typed);
      EXPECT_EQ(fixture.form.texts[partner], "0.25") << typed;
      fixture.form.texts[typed] = "0";
      fixture.app.TextField_LostFocus(typed);
      ASSERT_EQ(fixture.boxes.shown.size(), 1u) << typed;
      EXPECT_EQ(fixture.boxes.shown[0].text, kZeroMessage) << typed;
    }
  }
}

// "1,5" is not numeric because numbers are read with ".", and "-0.0" counts as zero. "1e-400" and
// "1e-310" are refused with the zero message too.
TEST(FieldValidation, RefusesTextThatIsNotANumberOrHasNoReciprocal) {
  const std::tuple<const char*, const char*, std::string_view> cases[] = {
      {"Text21", "abc", kNotNumericMessage}, {"Text3", "x1", kNotNumericMessage},
      {"Text11", "1,5", kNotNumericMessage}, {"Text1", "0", kZeroMessage},
      {"Text12", "-0.0", kZeroMessage},      {"Text13", "1e-400", kZeroMessage},
      {"Text2", "1e-310", kZeroMessage}};
  for (const auto& [field, text, message] : cases) {
    AppFixture fixture;
    fixture.app.Form_Load();
    fixture.boxes.shown.clear();
    fixture.form.texts[field] = text;
    const auto textsBefore = fixture.form.texts;
    fixture.app.TextField_LostFocus(field);
    ASSERT_EQ(fixture.boxes.shown.size(), 1u) << field << '=' << text;
    EXPECT_EQ(fixture.boxes.shown[0].text, message);
    // The box gets no caption of its own, so it shows "Tindrel".
    EXPECT_EQ(fixture.boxes.shown[0].caption, std::nullopt);
    EXPECT_EQ(fixture.boxes.shown[0].shownCaption, "Tindrel");
    EXPECT_EQ(fixture.boxes.shown[0].style, 0u);
    EXPECT_EQ(fixture.form.selectedField, field);
    EXPECT_EQ(fixture.form.focus, field);
    EXPECT_EQ(fixture.form.texts, textsBefore);  // the partner is not touched
  }
}

// The box's show hook makes a second field lose focus while the first box is still open, and that
// must not open a second box.
TEST(FieldValidation, TheFocusGoingBackNeverChecksAnotherField) {
  AppFixture fixture;
  fixture.form.texts["Text21"] = "abc";
  fixture.form.texts["Text22"] = "xyz";
  // While the box is open and the focus goes back to Text21, Text22 (where
  // the focus had gone) loses it: that must not start a second message.
  fixture.boxes.onShow = [&](const auto&) { fixture.app.TextField_LostFocus("Text22"); };
  fixture.app.TextField_LostFocus("Text21");
  EXPECT_EQ(fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(fixture.form.focus, "Text21");
}

}  // namespace
}  // namespace tindrel
