#pragma once

#include <cstdio>
#include <optional>

namespace tindrel {

// Reads the whole command line before any display is opened: tindrel's own
// options are only --help and --version (-h, -V), which may come with Qt's
// options and nothing else; any argument neither tindrel nor Qt takes, or a
// Qt option without its value, is one line on err and status 2. Returns
// the exit status when the program ends here: help or version written to
// out (1 and a line on err when it cannot be), or a refused command line.
std::optional<int> ReadCommandLine(int argc, char* argv[], std::FILE* out, std::FILE* err);

// Called once Qt has taken its own options out of argv: anything left (an
// option the chosen Qt platform does not take) is refused as above.
std::optional<int> RefuseLeftOverArguments(int argc, char* argv[], std::FILE* err);

}  // namespace tindrel
