/*
 * Types each odd input into three fields in turn, each with a fresh AppFixture, then moves focus
 * away. Text2 and Text13 each have a partner field, while Text21 is a pause field without one. At
 * most one message box is expected, with focus returned to the field when one shows, and the typed
 * text stays in both the form and the store.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "odd_inputs.h"

namespace tindrel::testing {
namespace {

class OddInputInAField : public ::testing::TestWithParam<OddInput> {};

struct FieldKind {
  const char* field;
  const char* partner;  // none for a pause field
};

TEST_P(OddInputInAField, GetsItsMessageOnceAndStaysAsTyped) {
  const OddInput& input = GetParam();
  const FieldKind kinds[] = {{"Text2", "Text12"}, {"Text13", "Text3"}, {"Text21", nullptr}};
  for (const auto& [field, partner] : kinds) {
    SCOPED_TRACE(field);
    AppFixture fixture(input.separator);
    fixture.form.texts[field] = "7";
    if (partner) fixture.form.texts[partner] = "untouched";
    fixture.form.SetText(field, input.text);  // typed, and written through
    fixture.app.TextField_LostFocus(field);

    // Pause fields take their expected message from PauseFieldMessage rather than fieldMessage.
    const std::string_view message = partner ? input.fieldMessage : input.PauseFieldMessage();
    if (message.empty()) {
      EXPECT_TRUE(fixture.boxes.shown.empty());
    } else {
      ASSERT_EQ(fixture.boxes.shown.size(), 1u);
      EXPECT_EQ(fixture.boxes.shown[0].text, message);
      EXPECT_EQ(fixture.form.focus, field);
    }
    // Only an accepted input that has a reciprocal fills the partner, in the form and in the
    // store. Otherwise the partner keeps its text and nothing is saved under its name.
    if (partner && message.empty() && !input.reciprocal.empty()) {
      EXPECT_EQ(fixture.form.texts[partner], input.reciprocal);
      EXPECT_EQ(fixture.store[partner], input.reciprocal);
    } else if (partner) {
      EXPECT_EQ(fixture.form.texts[partner], "untouched");
      EXPECT_FALSE(fixture.store.Has(partner));
    }
    // Even a rejected input stays as typed and stays written through.
    EXPECT_EQ(fixture.form.texts[field], input.text);
    EXPECT_EQ(fixture.store[field], input.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OddInputInAField, ::testing::ValuesIn(OddInputs()), OddInputName);

}  // namespace
}  // namespace tindrel::testing
