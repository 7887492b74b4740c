#pragma once

#include <ostream>
#include <vector>

#include "blink/lock_keys.h"

namespace tindrel {

// One line per given lock, "Caps Lock: on" or "Caps Lock: off".
void PrintLockStatus(LockKeys& keys, const std::vector<Lock>& locks, std::ostream& out);

}  // namespace tindrel
