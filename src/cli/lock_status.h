#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <optional>

#include "ports/keyboard.h"

namespace tindrel {

// One line per given lock, "Caps Lock: on", "Caps Lock: off", or
// "Caps Lock: unknown" where the keyboard cannot read it. Returns the first
// lock whose state is unknown.
std::optional<Lock> PrintLockStatus(Keyboard& keyboard, const std::vector<Lock>& locks,
                                    std::FILE* out);

// Why the lock's state was printed as unknown.
std::string UnreadableLockText(Lock lock);

}  // namespace tindrel
