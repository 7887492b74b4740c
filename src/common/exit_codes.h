#pragma once

namespace tindrel {

// The exit status of a program that could not do what it was asked.
inline constexpr int kExitFailed = 1;
// The exit status of a program given a command line it cannot follow.
inline constexpr int kExitUsage = 2;

}  // namespace tindrel
