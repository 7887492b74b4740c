#pragma once

#include <string>
#include <string_view>

namespace tindrel {

// Text from the command line as a message may show it: control characters
// (C0, DEL, C1), bytes that are not UTF-8, backslashes and double quotes
// escaped C-style ("\x1b", "\n", "\\"), so that an argument cannot drive the
// terminal that shows the message, and every escape reads back one way.
std::string PrintableText(std::string_view text);

// The same, between double quotes.
std::string QuotedText(std::string_view text);

}  // namespace tindrel
