#pragma once

#include <functional>
#include <memory>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "cli/stop_requests.h"
#include "ports/clock.h"
#include "ports/keyboard.h"

namespace tindrel {

// What tindrel-blink takes from its platform.
struct BlinkPlatform {
  // Throws KeyboardUnavailable with the reason.
  std::function<std::unique_ptr<Keyboard>()> openKeyboard;
  // The lights without their locks (--lights-only); throws
  // KeyboardUnavailable, changing nothing, where they cannot be had alone.
  std::function<std::unique_ptr<Keyboard>()> openLightsOnly;
  // Starts taking stop requests; made just before the locks are recorded
  // and dropped once they are restored.
  std::function<std::unique_ptr<StopRequests>()> watchStopRequests;
  Clock& clock;
  std::FILE* out;
  std::FILE* err;
};

struct BlinkOutcome {
  int exitStatus = 0;
  // The stop request that ended the run: the platform ends the process the
  // way that request would have ended it.
  std::optional<int> stopRequest;
};

// The whole of tindrel-blink after the program's name.
BlinkOutcome BlinkMain(std::span<const std::string_view> arguments, const BlinkPlatform& platform);

}  // namespace tindrel
