#include "blink/blinker.h"

#include <limits>

#include "common/runtime_error.h"

namespace tindrel {

namespace {

struct CycleRow {
  std::string_view checkBox;
  std::string_view intervalField;
  std::string_view pauseField;
  int32_t code;
  int32_t ModKeys::*ticks;
  int firstLine;
};

constexpr CycleRow kRows[] = {
    {"Check1", "Text1", "Text21", kVkCapital, &ModKeys::CapsTicks, 100},
    {"Check2", "Text2", "Text22", kVkNumLock, &ModKeys::NumTicks, 112},
    {"Check3", "Text3", "Text23", kVkScroll, &ModKeys::ScrollTicks, 124},
};

}  // namespace

void Blinker::Timer1_Timer() {
  ErrorTrap trap(boxes_, "Timer1_Timer", [this] { StopAfterFailure(); });
  for (const CycleRow& row : kRows) {
    // A Stop handled inside an earlier pause ends the cycle here; a Start
    // that followed it in the same pause lets it go on.
    if (!IsBlinking()) return;
    int32_t& ticks = keys_.*row.ticks;
    const int line = row.firstLine;
    if (!trap.Test(line, [&] { return form_.Value(row.checkBox) == 1; })) continue;
    trap.Run(line + 2, [&] {
      if (ticks == std::numeric_limits<int32_t>::min()) throw Overflow();
      --ticks;
    });
    if (!trap.Test(line + 4, [&] { return ticks <= 0; })) continue;
    trap.Run(line + 6, [&] { keys_.SetLock(!keys_.IsLockOn(row.code), row.code); });
    trap.Run(line + 8,
             [&] { ticks = TicksFromSeconds(numbers_.ToDouble(form_.Text(row.intervalField))); });
    if (!IsBlinking()) return;
    trap.Run(line + 10, [&] { wait_.WaitSeconds(numbers_.ToDouble(form_.Text(row.pauseField))); });
  }
}

void Blinker::StopAfterFailure() {
  // One report is enough: a cycle that fails would fail again 10 ms later.
  if (!IsBlinking()) return;
  ErrorTrap trap(boxes_, "PushButton2_Click");
  Stop(trap);
}

bool Blinker::IsBlinking() { return form_.TimerEnabled() && form_.TimerInterval() > 0; }

}  // namespace tindrel
