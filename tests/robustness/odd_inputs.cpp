/*
 * Builds the table of odd texts typed into number fields, each row pairing a text and the user's
 * decimal separator with the field's message, the partner field's reciprocal and the failures
 * expected when the text becomes a countdown or a pause. OddInputs builds the rows once and hands
 * out the same vector on every call. OddInputName turns each row into the name of its test
 * instance. PauseFieldMessage derives a pause field's message from the interval field's message.
 */
#include "odd_inputs.h"

#include "window/field_validation.h"

namespace tindrel::testing {

namespace {

// kAccepted and kFine are both empty, so they compare equal to each other and to any empty view;
// an empty failure is the case in which the test expects blinking to go on.
constexpr std::string_view kAccepted;
// The field messages are taken from the validation code, so their wording cannot drift apart from
// it.
constexpr std::string_view kNotNumeric = kNotNumericMessage;
constexpr std::string_view kZero = kZeroMessage;
constexpr std::string_view kFine;
// Runtime failure texts, which the test wraps with ErrorReportText before comparing them with the
// shown box.
constexpr std::string_view kTypeMismatch = "Type mismatch";
constexpr std::string_view kOverflow = "Overflow";

// For example, Repeated('0', 3) gives "000".
std::string Repeated(char c, size_t count) { return std::string(count, c); }

// 100,000 characters, which is 100,000 bytes for the ASCII digits repeated here.
constexpr size_t k100kB = 100'000;
// More digits than any six-figure exponent: enough to outweigh an exponent
// that was read only in part.
constexpr size_t k200kB = 200'000;

// The reciprocal column is filled only for accepted rows. For example, " 2 " is accepted with
// surrounding spaces and shows "0.5", and "1,000" under a "," separator shows "1". Rows marked
// kZero or kNotNumeric leave it empty.
std::vector<OddInput> MakeOddInputs() {
  // The two countdown rows differ only by 0.01, and only the larger one overflows as an interval
  // while both pause fine. In NulInside the literal is split and given the length 3, so the
  // embedded NUL stays in the string.
  return {
      // name, text, separator, field message, reciprocal, as interval, as pause
      {"Empty", "", ".", kAccepted, "", kTypeMismatch, kTypeMismatch},
      {"Letters", "abc", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"Zero", "0", ".", kZero, "", kFine, kFine},
      {"MinusZero", "-0", ".", kZero, "", kFine, kFine},
      {"ZeroWithFraction", "0.0", ".", kZero, "", kFine, kFine},
      {"BeyondTheDoubleRange", "1e400", ".", kNotNumeric, "", kOverflow, kOverflow},
      {"BelowTheDoubleRange", "1e-400", ".", kZero, "", kFine, kFine},
      {"Subnormal", "1e-310", ".", kZero, "", kFine, kFine},
      {"Infinity", "inf", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"NotANumber", "nan", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"DigitGrouping", "1,000", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"TwoSeparators", "1.2.3", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"SpacesAround", " 2 ", ".", kAccepted, "0.5", kFine, kFine},
      {"TabsAround", "\t4\t", ".", kAccepted, "0.25", kFine, kFine},
      {"WhitespaceOnly", "   ", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"LoneMinus", "-", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"LonePlus", "+", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"LoneSeparator", ".", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"SpaceAfterTheSign", "- 2", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"ExponentWithoutDigits", "2e", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"Hexadecimal", "0x10", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"TrailingSeparator", "1.", ".", kAccepted, "1", kFine, kFine},
      {"LeadingSeparator", ".5", ".", kAccepted, "2", kFine, kFine},
      {"Negative", "-4", ".", kAccepted, "-0.25", kFine, kFine},
      {"LargestCountdown", "21474836.47", ".", kAccepted, "4.6566128752458E-08", kFine, kFine},
      {"CountdownBeyond32Bits", "21474836.48", ".", kAccepted, "4.65661287307739E-08", kOverflow,
       kFine},
      {"PauseOfAges", "1e300", ".", kAccepted, "1E-300", kOverflow, kFine},
      {"HundredKilobytesOfDigits", "1" + Repeated('0', k100kB), ".", kNotNumeric, "", kOverflow,
       kOverflow},
      {"HundredKilobytesOfFraction", "0." + Repeated('3', k100kB), ".", kAccepted, "3", kFine,
       kFine},
      {"HundredKilobytesOfLeadingZeros", Repeated('0', k100kB) + "5", ".", kAccepted, "0.2", kFine,
       kFine},
      {"VeryLongExponent", "1e" + Repeated('9', k100kB), ".", kNotNumeric, "", kOverflow,
       kOverflow},
      {"VeryLongNegativeExponent", "1e-" + Repeated('9', k100kB), ".", kZero, "", kFine, kFine},
      {"LongDigitsUnderAFarNegativeExponent", "1" + Repeated('0', k200kB) + "e-1000000", ".", kZero,
       "", kFine, kFine},
      {"LongZerosUnderAFarExponent", "0." + Repeated('0', k200kB) + "1e1000000", ".", kNotNumeric,
       "", kOverflow, kOverflow},
      {"NulInside",
       std::string("1\0"
                   "2",
                   3),
       ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"ControlCharacter", "1\x01", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"LineEnd", "2\r\n", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"NoBreakSpace", "\u00A02", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"InvalidUtf8", "\xFF\xFE", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"TruncatedUtf8", "1\xC3", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"ArabicIndicDigit", "\u0663", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"DevanagariDigit", "\u096B", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"FullwidthDigit", "\uFF12", ".", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"GermanComma", "0,5", ",", kAccepted, "2", kFine, kFine},
      {"GermanNegative", "-0,25", ",", kAccepted, "-4", kFine, kFine},
      {"GermanThreeDecimals", "1,000", ",", kAccepted, "1", kFine, kFine},
      {"PointUnderGerman", "0.5", ",", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"GermanDigitGrouping", "1.000", ",", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"ArabicSeparator", "0\u066B25", "\u066B", kAccepted, "4", kFine, kFine},
      {"ArabicSeparatorWithExponent", "1\u066B5e3", "\u066B", kAccepted,
       "0\u066B000666666666666667", kFine, kFine},
      {"PointUnderArabic", "0.25", "\u066B", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
      {"HalfOfTheArabicSeparator",
       "0\xD9"
       "25",
       "\u066B", kNotNumeric, "", kTypeMismatch, kTypeMismatch},
  };
}

}  // namespace

// Zero is refused in an interval field but accepted in a pause field, and every other message
// passes through unchanged. For example, "-0" gives kZero for an interval field and no message for
// a pause field.
std::string_view OddInput::PauseFieldMessage() const {
  return fieldMessage == kZero ? kAccepted : fieldMessage;
}

// A function-local static is built on first use, and its initialization is thread-safe, so the
// rows of several hundred kilobytes are built only once per run.
const std::vector<OddInput>& OddInputs() {
  static const std::vector<OddInput> inputs = MakeOddInputs();
  return inputs;
}

// Google Test needs instance names that are unique and made of letters, digits and underscores;
// each row's name meets both conditions.
std::string OddInputName(const ::testing::TestParamInfo<OddInput>& info) { return info.param.name; }

}  // namespace tindrel::testing
