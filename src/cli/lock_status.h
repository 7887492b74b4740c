#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "blink/mod_keys.h"

namespace tindrel {

// One line per given lock, "Caps Lock: on" or "Caps Lock: off".
void PrintLockStatus(ModKeys& keys, const std::vector<int32_t>& locks, std::ostream& out);

}  // namespace tindrel
