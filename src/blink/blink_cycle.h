#pragma once

#include "blink/cooperative_wait.h"
#include "blink/lock_memory.h"
#include "blink/mod_keys.h"
#include "blink/start_stop.h"
#include "common/number_text.h"
#include "ports/form.h"
#include "ports/message_boxes.h"

namespace tindrel {

// The six steps of one lock's row in Timer1_Timer, by their distance from
// the row's first report line (LockRow::cycleLine).
enum class CycleStep : int {
  kTickedTest = 0,
  kCountDown = 2,
  kDueTest = 4,
  kToggle = 6,
  kReload = 8,
  kPause = 10,
};

constexpr int CycleLine(const LockRow& row, CycleStep step) {
  return row.cycleLine + static_cast<int>(step);
}

// The blink cycle Timer1 runs: each ticked lock that is due is toggled and
// paused after.
class BlinkCycle {
 public:
  BlinkCycle(Form& form, ModKeys& keys, BlinkMemory& memory, CooperativeWait& wait,
             MessageBoxes& boxes, const NumberText& numbers, StartStop& startStop)
      : form_(form),
        keys_(keys),
        memory_(memory),
        wait_(wait),
        boxes_(boxes),
        numbers_(numbers),
        startStop_(startStop) {}

  void Timer1_Timer();

 private:
  void RunRows();

  Form& form_;
  ModKeys& keys_;
  BlinkMemory& memory_;
  CooperativeWait& wait_;
  MessageBoxes& boxes_;
  const NumberText& numbers_;
  StartStop& startStop_;
};

}  // namespace tindrel
