#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ports/locks.h"

namespace tindrel {

enum class BlinkMode { Blink, Status, Help, Version };

// The pause the window starts with, so that both programs blink alike when
// not told otherwise.
double DefaultPauseSeconds();

// What the command line asks of tindrel-blink.
struct BlinkOptions {
  BlinkMode mode = BlinkMode::Blink;
  std::vector<Lock> locks;  // Caps Lock first; never empty for Blink and Status
  double pauseSeconds = DefaultPauseSeconds();
  std::optional<double> forSeconds;  // neither this nor times: until stopped
  std::optional<int64_t> times;      // blinks of each lock, two toggles each

  bool keep = false;        // leave the locks as the blinking leaves them
  bool lightsOnly = false;  // blink the lights, never the locks

  bool operator==(const BlinkOptions&) const = default;
};

// A command line that cannot be followed; what() is one line that names the
// offending argument.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int64_t kMostTimes = 1'000'000'000;

// The arguments after the program's name. Options may be given as
// "--pause 0.5", "--pause=0.5", "-p 0.5" or "-p0.5", short ones grouped
// ("-cn"), and "--" ends them; numbers take a point as the decimal
// separator whatever the locale.
BlinkOptions ParseBlinkOptions(std::span<const std::string_view> arguments);

}  // namespace tindrel
