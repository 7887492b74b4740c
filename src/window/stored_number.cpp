/*
 * Mends a stored number that was written with the other decimal separator.
 */
#include "window/stored_number.h"

namespace tindrel {

std::optional<std::string> InUsersSeparator(const NumberText& numbers, std::string_view text) {
  const std::string& separator = numbers.DecimalSeparator();
  // Only a point or a comma has an "other"; e.g. with ',' the text "0.3" becomes "0,3", which is
  // returned only if IsNumeric accepts it.
  const std::string_view other = separator == "." ? "," : separator == "," ? "." : "";
  if (other.empty() || text.find(other) == std::string_view::npos || numbers.IsNumeric(text))
    return std::nullopt;
  std::string mended;
  for (const char c : text) {
    if (c == other.front())
      mended += separator;
    else
      mended += c;
  }
  if (!numbers.IsNumeric(mended)) return std::nullopt;
  return mended;
}

}  // namespace tindrel
