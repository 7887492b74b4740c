#pragma once

#include "common/number_text.h"
#include "window/blink_cycle.h"
#include "window/engine_parts.h"
#include "window/start_stop.h"

namespace tindrel {

// The blinking engine: the Start/Stop button, the cycle Timer1 runs, and
// what they remember of the locks between them.
class Blinker {
 public:
  Blinker(Form& form, LockKeys& keys, CooperativeWait& wait, MessageBoxes& boxes,
          const NumberText& numbers)
      : model_(form, numbers),
        parts_{form, keys, memory_, wait, boxes, model_},
        startStop_(parts_),
        cycle_(parts_, startStop_) {}
  Blinker(const Blinker&) = delete;
  Blinker& operator=(const Blinker&) = delete;

  void Timer1_Timer() { cycle_.Timer1_Timer(); }
  void PushButton2_Click() { startStop_.PushButton2_Click(); }
  void StopBeforeClose() { startStop_.StopBeforeClose(); }

  BlinkMemory& Memory() { return memory_; }

 private:
  BlinkMemory memory_;
  FormBlinkModel model_;
  EngineParts parts_;
  StartStop startStop_;
  BlinkCycle cycle_;
};

}  // namespace tindrel
