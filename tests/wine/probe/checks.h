#pragma once

#include <string>

namespace tindrel::probe {

// Records one check; a failed one is printed at once.
void Check(bool passed, const std::string& what);

// Prints "N passed, N failed"; the exit code: 0 when nothing failed.
int Summary();

}  // namespace tindrel::probe
