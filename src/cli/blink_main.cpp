#include "cli/blink_main.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <string>

#include "blink/cooperative_wait.h"
#include "common/exit_codes.h"
#include "blink/lock_keys.h"
#include "cli/blink_options.h"
#include "cli/blink_pump.h"
#include "cli/blink_run.h"
#include "cli/lock_status.h"
#include "cli/stderr_message_boxes.h"
#include "cli/text_output.h"
#include "cli/usage_text.h"

namespace tindrel {

namespace {

// The first chosen lock that the keyboard map has no key for.
const KeyboardLock* LockWithoutKey(Keyboard& keyboard, const BlinkOptions& options) {
  for (const KeyboardLock& lock : kKeyboardLocks) {
    if (std::find(options.locks.begin(), options.locks.end(), lock.lock) != options.locks.end() &&
        !keyboard.HasKey(lock.lock)) {
      return &lock;
    }
  }
  return nullptr;
}

BlinkOutcome Failed(const BlinkPlatform& platform, std::string_view reason) {
  WriteErrorLine(platform.err, reason);
  return {kExitFailed, std::nullopt};
}

// Output that never reached its reader (a full disk) is a failure its
// caller must see.
BlinkOutcome Written(const BlinkPlatform& platform) {
  errno = 0;
  if (std::fflush(platform.out) == 0 && !std::ferror(platform.out)) return {};
  const int error = errno;
  std::string reason = "cannot write the output";
  if (error != 0) reason += std::string(": ") + std::strerror(error);
  return Failed(platform, reason);
}

// A keyboard that asks the desktop for its keys at the first toggle can
// still be refused or lost while blinking. The keyboard goes while stop
// requests are still held off, so that what it puts back when it goes (the
// lights of --lights-only) is back before a signal ends the process.
BlinkOutcome Blink(std::unique_ptr<Keyboard> keyboard, const BlinkOptions& options,
                   const BlinkPlatform& platform) {
  const std::unique_ptr<StopRequests> stops = platform.watchStopRequests();
  BlinkPump pump(*stops, options.forSeconds);
  CooperativeWait wait(platform.clock, pump);
  LockKeys keys(*keyboard);
  BlinkOutcome outcome;
  try {
    outcome = {0, BlinkLocks(keys, wait, options)};
  } catch (const KeyboardUnavailable& failure) {
    outcome = Failed(platform, failure.what());
  } catch (const LockNotRestored& failure) {
    outcome = Failed(platform, failure.what());
  }
  keyboard.reset();
  return outcome;
}

}  // namespace

BlinkOutcome BlinkMain(std::span<const std::string_view> arguments, const BlinkPlatform& platform) {
  BlinkOptions options;
  try {
    options = ParseBlinkOptions(arguments);
  } catch (const UsageError& error) {
    WriteErrorLine(platform.err, error.what());
    WriteText(platform.err, kTryHelp);
    std::fflush(platform.err);
    return {kExitUsage, std::nullopt};
  }
  if (options.mode == BlinkMode::Help) {
    WriteText(platform.out, kBlinkHelp);
    return Written(platform);
  }
  if (options.mode == BlinkMode::Version) {
    WriteText(platform.out, "tindrel-blink " TINDREL_VERSION "\n");
    return Written(platform);
  }

  std::unique_ptr<Keyboard> keyboard;
  try {
    keyboard = options.lightsOnly ? platform.openLightsOnly() : platform.openKeyboard();
  } catch (const KeyboardUnavailable& failure) {
    return Failed(platform, failure.what());
  }
  if (options.mode == BlinkMode::Status) {
    const std::optional<Lock> unknown = PrintLockStatus(*keyboard, options.locks, platform.out);
    const BlinkOutcome written = Written(platform);
    if (!unknown || written.exitStatus != 0) return written;
    return Failed(platform, UnreadableLockText(*unknown));
  }
  if (const KeyboardLock* lock = LockWithoutKey(*keyboard, options)) {
    // The lights keep their indicators whatever the keymap does with the keys.
    const std::string_view hint =
        options.lightsOnly ? "" : " Its light still blinks with --lights-only.";
    return Failed(platform, NoKeyInMapText(lock->lock) + std::string(hint));
  }
  return Blink(std::move(keyboard), options, platform);
}

}  // namespace tindrel
