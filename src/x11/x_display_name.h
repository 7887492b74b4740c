#pragma once

#include <string>
#include <string_view>

namespace tindrel {

// The display a connection to that name (nullptr or empty: $DISPLAY) goes
// to, as the user set it; empty when none is set.
std::string DisplayNameInUse(const char* displayName);

// Why the X display of that name (nullptr: $DISPLAY) could not be opened,
// as one sentence for the user.
std::string UnopenedDisplayReason(const char* displayName);

// The X server a display name reaches, one way however the name is written:
// ":47" for ":47", ":047", "unix:47", "tcp/localhost:47", ":47.1",
// "127.0.0.1:47" and this machine's own name, as all screens of a server
// share one keyboard; "host:47" for another machine's.
std::string XServerKey(std::string_view displayName);

// The display name as the user set it, in quotes.
std::string QuotedDisplayName(const char* displayName);

}  // namespace tindrel
