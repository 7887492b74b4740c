#include "cli/blink_main.h"

#include "blink/cooperative_wait.h"
#include "blink/mod_keys.h"
#include "cli/blink_options.h"
#include "cli/blink_pump.h"
#include "cli/blink_run.h"
#include "cli/lock_status.h"
#include "cli/usage_text.h"

namespace tindrel {

namespace {

constexpr int kExitKeyboardUnavailable = 1;
constexpr int kExitUsage = 2;

BlinkOutcome Blink(ModKeys& keys, const BlinkOptions& options, const BlinkPlatform& platform) {
  const std::unique_ptr<StopRequests> stops = platform.watchStopRequests();
  BlinkPump pump(*stops, options.forSeconds);
  CooperativeWait wait(platform.clock, pump);
  return {0, BlinkLocks(keys, wait, options)};
}

}  // namespace

BlinkOutcome BlinkMain(std::span<const std::string_view> arguments, const BlinkPlatform& platform) {
  BlinkOptions options;
  try {
    options = ParseBlinkOptions(arguments);
  } catch (const UsageError& error) {
    platform.err << "tindrel-blink: " << error.what() << '\n' << kBlinkUsage << std::flush;
    return {kExitUsage, std::nullopt};
  }
  if (options.mode == BlinkMode::Help) {
    platform.out << kBlinkHelp << std::flush;
    return {};
  }
  if (options.mode == BlinkMode::Version) {
    platform.out << "tindrel-blink " TINDREL_VERSION "\n" << std::flush;
    return {};
  }

  std::unique_ptr<Keyboard> keyboard;
  try {
    keyboard = platform.openKeyboard();
  } catch (const KeyboardUnavailable& reason) {
    platform.err << "tindrel-blink: " << reason.what() << '\n' << std::flush;
    return {kExitKeyboardUnavailable, std::nullopt};
  }
  ModKeys keys(*keyboard);
  if (options.mode == BlinkMode::Status) {
    PrintLockStatus(keys, platform.out);
    platform.out << std::flush;
    return {};
  }
  return Blink(keys, options, platform);
}

}  // namespace tindrel
