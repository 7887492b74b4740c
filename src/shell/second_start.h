#pragma once

#include <chrono>
#include <string_view>

namespace tindrel {

// A later start hands over to the running copy, which may still be starting
// or be ending: every front end gives it this long before saying so.
inline constexpr std::chrono::milliseconds kHandOverPatience{5000};
inline constexpr std::string_view kRunningCopySilentText =
    "Tindrel is already running, but it does not answer.";

}  // namespace tindrel
