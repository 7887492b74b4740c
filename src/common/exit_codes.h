#pragma once

namespace tindrel {

// The exit status of a program given a command line it cannot follow.
inline constexpr int kExitUsage = 2;

}  // namespace tindrel
