#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/runtime_error.h"

namespace tindrel {
namespace {

// One text under one separator; the failure is empty whenever the value is a number.
struct ParseCase {
  const char* separator;
  const char* text;
  double value;  // NaN: refused with the description below
  const char* failure;
};

class ToDouble : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ToDouble, AcceptsExactlyTheNumbersTheTestAccepts) {
  const auto& c = GetParam();
  const NumberText numbers(c.separator);
  // The NaN marker decides which branch a case takes. It is tested with isnan because NaN never
  // compares equal, even to itself.
  if (std::isnan(c.value)) {
    EXPECT_FALSE(numbers.IsNumeric(c.text));
    try {
      numbers.ToDouble(c.text);
      FAIL() << "accepted " << c.text;
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), c.failure);
    }
  } else {
    EXPECT_TRUE(numbers.IsNumeric(c.text));
    EXPECT_DOUBLE_EQ(numbers.ToDouble(c.text), c.value);
  }
}

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();
// Accepted forms include a leading or trailing separator, a sign, surrounding spaces and
// exponents. "1e-400" underflows to 0 and is accepted, while "1e400" is refused as Overflow. A
// text using the other separator, or a trailing newline, is a Type mismatch.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToDouble,
    ::testing::Values(ParseCase{".", ".001", 0.001, ""}, ParseCase{".", "0.3", 0.3, ""},
                      ParseCase{".", "-2.5", -2.5, ""}, ParseCase{".", "+4", 4, ""},
                      ParseCase{".", "1.", 1, ""}, ParseCase{".", " 2 ", 2, ""},
                      ParseCase{".", "1e3", 1000, ""}, ParseCase{".", "2.5E-2", 0.025, ""},
                      ParseCase{".", "1e-400", 0, ""}, ParseCase{",", "1,5", 1.5, ""},
                      ParseCase{",", ",25", 0.25, ""},
                      ParseCase{".", "", kRefused, "Type mismatch"},
                      ParseCase{".", "abc", kRefused, "Type mismatch"},
                      ParseCase{".", ".", kRefused, "Type mismatch"},
                      ParseCase{".", "1.2.3", kRefused, "Type mismatch"},
                      ParseCase{".", "1,000", kRefused, "Type mismatch"},
                      ParseCase{".", "inf", kRefused, "Type mismatch"},
                      ParseCase{".", "nan", kRefused, "Type mismatch"},
                      ParseCase{".", "1e", kRefused, "Type mismatch"},
                      ParseCase{".", "0x10", kRefused, "Type mismatch"},
                      ParseCase{".", "1\n", kRefused, "Type mismatch"},
                      ParseCase{".", "\xd9\xa3", kRefused, "Type mismatch"},  // Arabic-Indic 3
                      ParseCase{",", "1.5", kRefused, "Type mismatch"},
                      ParseCase{".", "1e400", kRefused, "Overflow"},
                      ParseCase{".", "-1e400", kRefused, "Overflow"}));

// With fifteen significant digits, 1/0.3 prints as "3.33333333333333", one three before the
// separator and fourteen after. Exponent form starts at 1E+15 and below 0.00001, which still
// prints plainly, while 0.000001 becomes "1E-06" with a two-digit exponent.
TEST(FromDouble, WritesFifteenSignificantDigitsWithTheUsersSeparator) {
  const NumberText dot(".");
  const NumberText comma(",");
  const std::pair<double, const char*> cases[] = {{1 / 0.3, "3.33333333333333"},
                                                  {1 / 3.0, "0.333333333333333"},
                                                  {1 / 0.001, "1000"},
                                                  {0.25, "0.25"},
                                                  {0.001, "0.001"},
                                                  {-0.5, "-0.5"},
                                                  {0, "0"},
                                                  {123456789012345.0, "123456789012345"},
                                                  {1e15, "1E+15"},
                                                  {0.00001, "0.00001"},
                                                  {0.000001, "1E-06"},
                                                  {2.5e-300, "2.5E-300"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(dot.FromDouble(value), text) << value;
  // The same value is written with the comma when that is the user's separator.
  EXPECT_EQ(comma.FromDouble(0.3), "0,3");
  // Infinity has no text form, so writing it throws.
  EXPECT_THROW(dot.FromDouble(std::numeric_limits<double>::infinity()), RuntimeError);
}

// The round trip "0.3" to "3.33333333333333" and back to "0.3" works because 1/3.33333333333333
// rounds to 0.3 at fifteen digits.
TEST(Reciprocal, PairsAnIntervalWithItsRate) {
  const NumberText numbers(".");
  const std::pair<const char*, const char*> cases[] = {{"4", "0.25"},
                                                       {".001", "1000"},
                                                       {"1000", "0.001"},
                                                       {"3", "0.333333333333333"},
                                                       {"0.3", "3.33333333333333"},
                                                       {"3.33333333333333", "0.3"},
                                                       {"2", "0.5"}};
  for (const auto& [text, reciprocal] : cases) EXPECT_EQ(numbers.Reciprocal(text), reciprocal);
  // Every spelling of zero gives Division by zero, including "1e-400", which parses to 0.
  for (const char* zero : {"0", "-0", "0.0", ".0", "0e5", "1e-400"}) {
    try {
      numbers.Reciprocal(zero);
      FAIL() << zero;
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), "Division by zero") << zero;
    }
  }
  // 1e-310 is a nonzero subnormal, and its reciprocal of about 1e310 lies beyond the largest
  // double, about 1.8e308.
  EXPECT_THROW(numbers.Reciprocal("1e-310"), RuntimeError);  // quotient beyond the range
}

// Ticks are hundredths of a second. For example, 0.125 becomes 12.5, which rounds to the even 12,
// and 0.005 becomes 0.5, which rounds to 0. The limit 21474836.47 gives 2147483647, the largest
// int32, so 21474836.48 throws.
TEST(TicksFromSeconds, MultipliesByOneHundredAndRoundsHalvesToEven) {
  const std::pair<double, int32_t> cases[] = {
      {0.5, 50},   {2.5, 250}, {1, 100},   {0.001, 0},  {0.125, 12},
      {0.135, 14}, {0.005, 0}, {0.015, 2}, {-0.5, -50}, {21474836.47, 2147483647}};
  for (const auto& [seconds, ticks] : cases) EXPECT_EQ(TicksFromSeconds(seconds), ticks) << seconds;
  EXPECT_THROW(TicksFromSeconds(21474836.48), RuntimeError);
  EXPECT_THROW(TicksFromSeconds(-1e300), RuntimeError);
}

// 1.5 and 2.5 both round to 2, which is half to even. 32768 and -32769 lie one step past each end
// of the range.
TEST(RoundToInt16, OverflowsOutsideTheSixteenBitRange) {
  EXPECT_EQ(RoundToInt16(32767), 32767);
  EXPECT_EQ(RoundToInt16(-32768), -32768);
  EXPECT_EQ(RoundToInt16(1.5), 2);
  EXPECT_EQ(RoundToInt16(2.5), 2);
  EXPECT_THROW(RoundToInt16(32768), RuntimeError);
  EXPECT_THROW(RoundToInt16(-32769), RuntimeError);
}

}  // namespace
}  // namespace tindrel
