#pragma once

#include <string>
#include <string_view>

namespace tindrel {

// The three forms of the command line, as shown after a usage error.
extern const std::string_view kBlinkUsage;

// --help: the usage and what each option does.
extern const std::string kBlinkHelp;

}  // namespace tindrel
