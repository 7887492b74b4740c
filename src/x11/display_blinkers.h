#pragma once

#include <memory>
#include <string_view>

#include "posix/shared_starting_states.h"

namespace tindrel {

// Where the blinking runs on one X server's lights meet, whichever program
// they are (the window, tindrel-blink, with or without their locks);
// nullptr where the user has no runtime folder to keep it in, and each run
// is on its own.
std::unique_ptr<SharedStartingStates> DisplayBlinkers(std::string_view displayName);

}  // namespace tindrel
