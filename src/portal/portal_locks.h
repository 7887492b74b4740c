#pragma once

#include <cstdint>
#include <string_view>

#include "portal/kwin_key_states.h"
#include "ports/locks.h"

namespace tindrel {

// What a Wayland desktop's keyboard knows each lock by.
struct PortalLock {
  uint32_t inputCode;          // the Linux input key code the portal presses
  std::string_view ledSuffix;  // of its LEDs in /sys/class/leds, e.g. "input3::capslock"
  KwinKeyStates::Key kwinKey;  // KWin's name for its state
};

inline constexpr auto kPortalLocks = MakeLockTable<PortalLock>({
    {58, "::capslock", KwinKeyStates::kCapsLock},
    {69, "::numlock", KwinKeyStates::kNumLock},
    {70, "::scrolllock", KwinKeyStates::kScrollLock},
});

}  // namespace tindrel
