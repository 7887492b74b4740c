#pragma once

#include <string>

namespace tindrel {

// The display a connection to that name (nullptr or empty: $DISPLAY) goes
// to, as the user set it; empty when none is set.
std::string DisplayNameInUse(const char* displayName);

// Why the X display of that name (nullptr: $DISPLAY) could not be opened,
// as one sentence for the user.
std::string UnopenedDisplayReason(const char* displayName);

// The display name as the user set it, in quotes.
std::string QuotedDisplayName(const char* displayName);

}  // namespace tindrel
