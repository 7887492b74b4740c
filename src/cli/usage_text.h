#pragma once

#include <string>
#include <string_view>

namespace tindrel {

// The line after a usage error's own.
inline constexpr std::string_view kTryHelp = "Try 'tindrel-blink --help'.\n";

// --help: the usage and what each option does.
extern const std::string kBlinkHelp;

}  // namespace tindrel
