#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ports/keyboard.h"

namespace tindrel {

// The three locks as the command line chooses them, in the order they blink
// and are reported.
struct LockChoice {
  int32_t virtualKey;
  std::string_view option;  // the command-line option that chooses it
};

inline constexpr std::array<LockChoice, 3> kLockChoices{{
    {kVkCapital, "--caps"},
    {kVkNumLock, "--num"},
    {kVkScroll, "--scroll"},
}};

}  // namespace tindrel
