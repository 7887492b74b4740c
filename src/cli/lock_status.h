#pragma once

#include <ostream>

#include "blink/mod_keys.h"

namespace tindrel {

// One line per lock, "Caps Lock: on" or "Caps Lock: off".
void PrintLockStatus(ModKeys& keys, std::ostream& out);

}  // namespace tindrel
