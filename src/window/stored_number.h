#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/number_text.h"

namespace tindrel {

// A stored number written under another locale: text that is no number
// with the user's decimal separator, but is one once the other separator
// (a point where the user writes a comma, or the reverse) becomes the
// user's. Gives that text in the user's form, or nothing when the text is
// a number as it stands or no number either way.
std::optional<std::string> InUsersSeparator(const NumberText& numbers, std::string_view text);

}  // namespace tindrel
