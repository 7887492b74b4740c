#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tindrel {

// Number text as the user writes it: the user's decimal separator, no digit
// grouping. Accepted: optional blanks (space, tab) around an optional sign,
// digits with an optional fraction (".001" and "1." included) and an
// optional exponent ("2e-3", "1.5E+04"). The test and the conversion accept
// exactly the same texts.
class NumberText {
 public:
  explicit NumberText(std::string decimalSeparator = ".");

  const std::string& DecimalSeparator() const { return decimalSeparator_; }

  // True when ToDouble accepts the text.
  bool IsNumeric(std::string_view text) const;

  // Throws "Type mismatch" for text that is not a number (the empty text
  // included) and "Overflow" for a magnitude beyond the double range.
  // Magnitudes too small for it become zero.
  double ToDouble(std::string_view text) const;

  // At most 15 significant digits, trailing zeros dropped, a zero before the
  // separator below 1, exponent form ("1E+15", "1E-06") outside
  // 0.00001 .. 999999999999999. Throws "Overflow" for infinity and NaN.
  std::string FromDouble(double value) const;

  // The text of 1 divided by the number in the text. Throws "Division by
  // zero" for zero and "Overflow" when the quotient is not finite.
  std::string Reciprocal(std::string_view text) const;

 private:
  std::optional<double> Parse(std::string_view text, bool& overflow) const;

  std::string decimalSeparator_;
};

// Rounds to the nearest integer, halves to the even neighbour; "Overflow"
// outside the target's range.
int16_t RoundToInt16(double value);
int32_t RoundToInt32(double value);

// Timer ticks (kTickMilliseconds) for a span of seconds, rounded.
int32_t TicksFromSeconds(double seconds);

}  // namespace tindrel
