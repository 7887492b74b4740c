// Number text over arbitrary bytes, under a one-byte separator of either
// kind and a multi-byte one: the test and the conversion agree, the value
// matches the C library's reading, formatting reads back, and the
// reciprocal and the countdown fail only with the runtime's own errors.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "common/runtime_error.h"
#include "fuzz_check.h"

namespace tindrel::fuzzing {
namespace {

// What 15 significant digits keep of a value, with room for the rounding of
// the reading itself and for the coarse steps of subnormal numbers.
bool WithinFifteenDigits(double read, double value) {
  return std::fabs(read - value) <= std::max(5.5e-15 * std::fabs(value), DBL_TRUE_MIN);
}

// An accepted text as strtod reads it: without blanks, '.' as separator.
std::string CForm(std::string_view text, std::string_view separator) {
  std::string plain;
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, separator.size()) == separator) {
      plain += '.';
      i += separator.size();
    } else {
      if (text[i] != ' ' && text[i] != '\t') plain += text[i];
      ++i;
    }
  }
  return plain;
}

double ReadWithStrtod(const std::string& plain) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(plain.c_str(), &end);
  Require(end == plain.c_str() + plain.size(), "strtod reads all of an accepted text");
  return value;
}

void CheckAccepted(const NumberText& numbers, std::string_view text, double value) {
  const double reference = ReadWithStrtod(CForm(text, numbers.DecimalSeparator()));
  // Magnitudes below the normal range may become zero.
  Require(value == reference || (std::fabs(reference) < DBL_MIN && value == 0),
          "the value is the one strtod reads");

  const std::string formatted = numbers.FromDouble(value);
  Require(numbers.IsNumeric(formatted), "the formatted value is number text");
  Require(WithinFifteenDigits(numbers.ToDouble(formatted), value),
          "the formatted value reads back to 15 significant digits");
}

void CheckOverflow(const NumberText& numbers, std::string_view text) {
  const double reference = ReadWithStrtod(CForm(text, numbers.DecimalSeparator()));
  Require(std::isinf(reference), "only a magnitude beyond the double range overflows");
}

void CheckReciprocal(const NumberText& numbers, std::string_view text, bool accepted,
                     double value) {
  try {
    const std::string reciprocal = numbers.Reciprocal(text);
    Require(accepted && value != 0, "only a nonzero number has a reciprocal");
    Require(numbers.IsNumeric(reciprocal), "the reciprocal is number text");
    Require(WithinFifteenDigits(numbers.ToDouble(reciprocal), 1.0 / value),
            "the reciprocal reads back to 15 significant digits");
  } catch (const RuntimeError& failure) {
    const std::string_view description = failure.what();
    if (accepted && value == 0)
      Require(description == "Division by zero", "zero has no reciprocal");
    else if (accepted)
      Require(description == "Overflow" && std::isinf(1.0 / value),
              "a nonzero number fails only when its reciprocal is beyond the double range");
  }
}

void CheckTicks(double seconds) {
  const double product = seconds * 100.0;
  try {
    const int32_t ticks = TicksFromSeconds(seconds);
    const double error = std::fabs(ticks - product);
    Require(error <= 0.5, "the countdown is the rounded product");
    if (error == 0.5) Require(ticks % 2 == 0, "a half rounds to the even neighbour");
  } catch (const RuntimeError& failure) {
    Require(std::string_view(failure.what()) == "Overflow", "the countdown fails only by overflow");
    Require(!(product > -2147483648.5 && product < 2147483647.5),
            "only a product beyond 32 bits overflows");
  }
}

void CheckText(const NumberText& numbers, std::string_view text) {
  const bool numeric = numbers.IsNumeric(text);
  bool accepted = false;
  double value = 0;
  try {
    value = numbers.ToDouble(text);
    accepted = true;
  } catch (const RuntimeError& failure) {
    const std::string_view description = failure.what();
    Require(description == "Type mismatch" || description == "Overflow",
            "the conversion fails only by type mismatch or overflow");
    if (description == "Overflow") CheckOverflow(numbers, text);
  }
  Require(numeric == accepted, "the test and the conversion accept the same texts");
  if (accepted) {
    CheckAccepted(numbers, text, value);
    CheckTicks(value);
  }
  CheckReciprocal(numbers, text, accepted, value);
}

const NumberText kSeparators[] = {NumberText("."), NumberText(","), NumberText("\u066B")};

}  // namespace
}  // namespace tindrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& numbers : tindrel::fuzzing::kSeparators)
    tindrel::fuzzing::CheckText(numbers, text);
  return 0;
}
