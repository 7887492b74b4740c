#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/runtime_error.h"
#include "common/timer_tick.h"

namespace tindrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents are read up to a bound far beyond the length of any text, so
// that a long run of digits cannot outweigh a cut-off exponent and turn an
// overflow into an underflow or back.
constexpr int64_t kExponentCap = 1'000'000'000'000'000;

// The digits and exponent of a text that matched the grammar, in C form.
struct Scanned {
  std::string plain;             // e.g. "-12.5e3", always with '.' as separator
  int64_t decimalMagnitude = 0;  // position of the first significant digit
  bool allZero = true;
};

std::optional<Scanned> Scan(std::string_view text, std::string_view separator) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  Scanned out;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') out.plain += '-';
    ++i;
  }
  // Counting starts at the first nonzero digit, so leading zeros do not count: "007" gives 1.
  int64_t integerDigits = 0;  // significant digits before the separator
  int64_t leadingFractionZeros = 0;
  bool anyDigit = false;
  for (; i < n && IsDigit(text[i]); ++i) {
    anyDigit = true;
    if (text[i] != '0' || !out.allZero) {
      out.allZero = false;
      ++integerDigits;
    }
    out.plain += text[i];
  }
  // An empty separator allows no fraction part at all.
  if (!separator.empty() && text.substr(i, separator.size()) == separator) {
    i += separator.size();
    out.plain += '.';
    for (; i < n && IsDigit(text[i]); ++i) {
      anyDigit = true;
      // Counts zeros only until the first significant digit; after a nonzero integer part allZero
      // is already false, so none are counted.
      if (out.allZero && text[i] == '0') ++leadingFractionZeros;
      if (text[i] != '0') out.allZero = false;
      out.plain += text[i];
    }
  }
  // A lone sign or separator ("-", ".") is rejected; ".5" and "5." pass.
  if (!anyDigit) return std::nullopt;
  int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    out.plain += 'e';
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negative = text[i] == '-';
      out.plain += text[i];
      ++i;
    }
    bool exponentDigit = false;
    for (; i < n && IsDigit(text[i]); ++i) {
      exponentDigit = true;
      out.plain += text[i];
      // Past the cap the digits are still copied into plain but no longer added, so the value
      // stays below about 1e16 and cannot overflow int64.
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
    }
    // "2e" and "2e+" have no exponent digits and are rejected.
    if (!exponentDigit) return std::nullopt;
    if (negative) exponent = -exponent;
  }
  while (i < n && IsBlank(text[i])) ++i;
  // Any leftover character, such as a second sign or a group separator, rejects the whole text.
  if (i != n) return std::nullopt;
  // For "0.0045" there are no integer digits and two leading fraction zeros, so -(2+1) = -3, the
  // place of the 4 in 4.5e-3. For "120e2" it is 3-1+2 = 4, as in 1.2e4.
  out.decimalMagnitude =
      (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
  return out;
}

}  // namespace

NumberText::NumberText(std::string decimalSeparator)
    : decimalSeparator_(std::move(decimalSeparator)) {}

std::optional<double> NumberText::Parse(std::string_view text, bool& overflow) const {
  overflow = false;
  const auto scanned = Scan(text, decimalSeparator_);
  if (!scanned) return std::nullopt;
  const bool negative = !scanned->plain.empty() && scanned->plain[0] == '-';
  // All-zero texts return here with their sign ("-0" gives -0.0), so "0e999999" never reaches
  // from_chars and cannot count as an overflow.
  if (scanned->allZero) return negative ? -0.0 : 0.0;
  const std::string& plain = scanned->plain;
  double value = 0;
  const char* first = plain.data() + (negative ? 1 : 0);
  const auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
  // Out of range is reported both ways; the magnitude tells which. "1e400" has magnitude 400 and
  // overflows, while "1e-400" has -400 and becomes 0.
  if (error == std::errc::result_out_of_range || std::isinf(value)) {
    if (scanned->decimalMagnitude > 0) {
      overflow = true;
      return std::nullopt;
    }
    value = 0.0;  // too small for a double
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

bool NumberText::IsNumeric(std::string_view text) const {
  bool overflow = false;
  return Parse(text, overflow).has_value();
}

double NumberText::ToDouble(std::string_view text) const {
  bool overflow = false;
  const auto value = Parse(text, overflow);
  if (value) return *value;
  if (overflow) throw Overflow();
  throw TypeMismatch();
}

std::string NumberText::FromDouble(double value) const {
  if (!std::isfinite(value)) throw Overflow();
  // Negative zero compares equal to zero, so "-0" is never printed.
  if (value == 0) return "0";
  char buffer[64];
  // d.dddddddddddddde[+-]xx: 15 significant digits, correctly rounded.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = scientific.find('e');
  std::string_view mantissa = scientific.substr(0, e);
  int exponent = 0;
  // Integer from_chars does not accept a leading '+', so the '+' of "e+03" is skipped.
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                  scientific.data() + scientific.size(), exponent);
  std::string out;
  if (mantissa.front() == '-') {
    out += '-';
    mantissa.remove_prefix(1);
  }
  std::string digits;
  // 1234.5 gives "1.23450000000000e+03"; this keeps "123450000000000", and dropping the trailing
  // zeros leaves "12345".
  for (char c : mantissa)
    if (IsDigit(c)) digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // 1e-6 has digits "1" and exponent -6, giving "1E-06"; exponents below 10 get a leading zero.
  if (exponent >= 15 || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out += decimalSeparator_ + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    // 0.00125 has exponent -3, so there are 2 zeros after the separator: "0.00125".
    out += '0' + decimalSeparator_ + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    // 1500 has exponent 3, 4 integer places and digits "15", giving "1500"; 12.5 gives "12" +
    // separator + "5".
    if (digits.size() <= integerDigits) {
      out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
      out += digits.substr(0, integerDigits) + decimalSeparator_ + digits.substr(integerDigits);
    }
  }
  return out;
}

std::string NumberText::Reciprocal(std::string_view text) const {
  const double number = ToDouble(text);
  if (number == 0) throw DivisionByZero();
  const double quotient = 1.0 / number;
  // A subnormal input such as 1e-310 has an infinite reciprocal, so it throws Overflow.
  if (!std::isfinite(quotient)) throw Overflow();
  return FromDouble(quotient);
}

namespace {
template <typename Integer>
Integer RoundTo(double value) {
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  // The negated test also throws for NaN, which fails every comparison.
  if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Integer>::max())))
    throw Overflow();
  return static_cast<Integer>(rounded);
}
}  // namespace

int16_t RoundToInt16(double value) { return RoundTo<int16_t>(value); }
int32_t RoundToInt32(double value) { return RoundTo<int32_t>(value); }
int32_t TicksFromSeconds(double seconds) {
  // Seconds times ticks per second; a result outside int32 throws Overflow.
  return RoundToInt32(seconds * (1000.0 / kTickMilliseconds));
}

}  // namespace tindrel
