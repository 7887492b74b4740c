#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ports/keyboard.h"

namespace tindrel {

// One line per given lock, "Caps Lock: on", "Caps Lock: off", or
// "Caps Lock: unknown" where the keyboard cannot read it. Returns the first
// lock whose state is unknown, or 0 when every state was read.
int32_t PrintLockStatus(Keyboard& keyboard, const std::vector<int32_t>& locks, std::ostream& out);

// Why the lock's state was printed as unknown.
std::string UnreadableLockText(int32_t virtualKey);

}  // namespace tindrel
