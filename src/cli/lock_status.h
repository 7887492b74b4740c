#pragma once

#include <ostream>
#include <vector>

#include "blink/mod_keys.h"

namespace tindrel {

// One line per given lock, "Caps Lock: on" or "Caps Lock: off".
void PrintLockStatus(ModKeys& keys, const std::vector<Lock>& locks, std::ostream& out);

}  // namespace tindrel
