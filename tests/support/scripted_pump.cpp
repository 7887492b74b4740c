/*
 * Runs scripted actions as events on a manual clock. Each PumpEvents applies pending keyboard
 * input and runs any actions already due. Only when none ran does it advance the clock by the
 * wait, cut short at the next pending action, and then run what has come due.
 */
#include "scripted_pump.h"

#include <algorithm>
#include <cmath>

namespace tindrel::testing {

void ScriptedPump::At(double elapsed, std::function<void()> action) {
  script_.push_back({elapsed, std::move(action)});
}

bool ScriptedPump::RunDueActions() {
  bool ran = false;
  for (size_t i = 0; i < script_.size(); ++i) {
    // The 1e-9 slack lets an action run even when rounding leaves the clock a hair short of its
    // moment.
    if (script_[i].done || script_[i].at > clock_.Elapsed() + 1e-9) continue;
    script_[i].done = true;
    ran = true;
    ++eventsRun;
    auto action = script_[i].action;  // the action may add to the script
    action();
  }
  return ran;
}

void ScriptedPump::PumpEvents(double maxWaitSeconds) {
  ++calls;
  if (keyboard_) keyboard_->ApplyPendingInput();
  if (RunDueActions() || maxWaitSeconds <= 0) return;
  double sleep = std::ceil(maxWaitSeconds * 1000.0 - 1e-9) / 1000.0;
  for (const auto& scheduled : script_)
    if (!scheduled.done) sleep = std::min(sleep, scheduled.at - clock_.Elapsed());
  sleep = std::max(sleep, 0.0);
  clock_.Advance(sleep);
  sleeps.push_back(sleep);
  RunDueActions();
}

}  // namespace tindrel::testing
