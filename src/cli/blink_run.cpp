#include "cli/blink_run.h"

#include <algorithm>
#include <optional>

#include "blink/blink_rhythm.h"
#include "cli/blink_pump.h"
#include "ports/clock.h"

namespace tindrel {

namespace {

// The command line's choice as the window's controls would set it: each
// chosen lock due at every tick, with the one pause. Nothing happens
// between a round's last pause and its tick, so they are one wait (one
// wakeup fewer), unless together they reach a day, which a wait cannot
// measure.
class OptionsModel final : public BlinkModel {
 public:
  explicit OptionsModel(const BlinkOptions& options)
      : options_(options),
        tickApart_(options.locks.empty() || options.pauseSeconds + kTickSeconds >= kSecondsPerDay) {
  }

  // A tick of its own after each round's pauses.
  bool TickApart() const { return tickApart_; }

  bool Running() override { return true; }  // a stop request ends the run inside a wait
  bool Blinks(Lock lock) override {
    return std::find(options_.locks.begin(), options_.locks.end(), lock) != options_.locks.end();
  }
  double IntervalSeconds(Lock) override { return 0; }
  double PauseSeconds(Lock lock) override {
    return tickApart_ || lock != options_.locks.back() ? options_.pauseSeconds
                                                       : options_.pauseSeconds + kTickSeconds;
  }

 private:
  const BlinkOptions& options_;
  bool tickApart_;
};

// Every lock that can be put back is, before the first that cannot is told.
class PutBackSteps final : public PlainSteps {
 public:
  void Run(Lock lock, BlinkStep step, const std::function<void()>& statement) override {
    try {
      PlainSteps::Run(lock, step, statement);
    } catch (const LockNotRestored& notRestored) {
      if (!failure) failure = notRestored;
    }
  }

  std::optional<LockNotRestored> failure;
};

}  // namespace

std::optional<int> BlinkLocks(LockKeys& keys, CooperativeWait& wait, const BlinkOptions& options) {
  BlinkMemory memory;
  // Another run on these lights may have changed them already.
  memory.SetOnAtStart(keys.JoinBlinkers(keys.AllLocksOn()));
  struct LeaveAtTheEnd {
    LockKeys& keys;
    ~LeaveAtTheEnd() { keys.LeaveBlinkers(); }
  } leaveAtTheEnd{keys};

  OptionsModel model(options);
  std::optional<int> stopRequest;
  try {
    // A blink is two toggles, one per round.
    PlainSteps steps;
    const BlinkRun run{keys, wait, memory, model, steps};
    for (int64_t round = 0; !options.times || round < 2 * *options.times; ++round) {
      BlinkTick(run);
      if (model.TickApart()) wait.WaitSeconds(kTickSeconds);
    }
  } catch (const RunEnded& ended) {
    stopRequest = ended.stopRequest;
  }

  if (!options.keep) {
    PutBackSteps steps;
    PutLocksBack({keys, wait, memory, model, steps}, std::nullopt);
    if (steps.failure) throw *steps.failure;
  }
  return stopRequest;
}

}  // namespace tindrel
