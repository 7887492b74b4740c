#pragma once

#include <cstdint>
#include <string>

namespace tindrel {

// The system's own description of a Win32 error code, UTF-8, without the
// trailing line break.
std::string SystemMessage(uint32_t errorCode);

}  // namespace tindrel
