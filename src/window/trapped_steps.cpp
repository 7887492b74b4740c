/*
 * Maps each blink step of a lock to its report line and runs the step under the error trap, so a
 * failure is reported with that number and the handler goes on.
 */
#include "window/trapped_steps.h"

#include "window/report_lines.h"

namespace tindrel {

namespace {

int LineOf(Lock lock, BlinkStep step) {
  switch (step) {
    // A cycle step's line is its offset from the lock's cycleLine; e.g. Num Lock's toggle is 112 +
    // 6 = 118.
    case BlinkStep::kChosenTest: return CycleLine(lock, CycleStep::kTickedTest);
    case BlinkStep::kCountDown: return CycleLine(lock, CycleStep::kCountDown);
    case BlinkStep::kDueTest: return CycleLine(lock, CycleStep::kDueTest);
    case BlinkStep::kToggle: return CycleLine(lock, CycleStep::kToggle);
    case BlinkStep::kReload: return CycleLine(lock, CycleStep::kReload);
    case BlinkStep::kPause: return CycleLine(lock, CycleStep::kPause);
    case BlinkStep::kRestoreGap: return LinesOf(lock).restoreLine;
    // The put-back is reported two lines after the lock's gap; e.g. Num Lock's restoreLine 132
    // gives 134.
    case BlinkStep::kPutBack: return LinesOf(lock).restoreLine + start_stop_line::kRestoreAfterGap;
  }
  return 0;
}

}  // namespace

void TrappedSteps::Run(Lock lock, BlinkStep step, const std::function<void()>& statement) {
  trap_.Run(LineOf(lock, step), statement);
}

bool TrappedSteps::Test(Lock lock, BlinkStep step, const std::function<bool()>& test) {
  return trap_.NotFalse(LineOf(lock, step), test);
}

}  // namespace tindrel
