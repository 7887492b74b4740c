#pragma once

#include <cstdio>
#include <optional>

namespace tindrel {

// tindrel's own options are only --help and --version (-h, -V); these are
// answered before any display is opened. Returns the exit status when one
// was given.
std::optional<int> AnswerInformationOption(int argc, char* argv[], std::FILE* out);

// Called once Qt has taken its own options (-display, -platform, ...) out of
// argv: anything left is one line on err and status 2, before any window.
std::optional<int> RefuseLeftOverArguments(int argc, char* argv[], std::FILE* err);

}  // namespace tindrel
