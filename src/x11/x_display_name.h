#pragma once

#include <string>

namespace tindrel {

// Why the X display of that name (nullptr: $DISPLAY) could not be opened,
// as one sentence for the user.
std::string UnopenedDisplayReason(const char* displayName);

// The display name as the user set it, in quotes.
std::string QuotedDisplayName(const char* displayName);

}  // namespace tindrel
