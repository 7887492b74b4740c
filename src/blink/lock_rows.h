#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ports/keyboard.h"

namespace tindrel {

// The three locks, in the order every handler visits them.
enum class Lock : size_t { Caps, Num, Scroll };

// One lock's row of the window and what each handler does with it: its
// controls, its key, its settings default and the report line at which
// each handler's steps for this row begin.
struct LockRow {
  Lock lock;
  int32_t keyCode;
  std::string_view checkBox;
  std::string_view intervalField;
  std::string_view rateField;  // the reciprocal of the interval
  std::string_view pauseField;
  std::string_view checkBoxDefault;

  int cycleLine;         // Timer1_Timer: the first of the row's six steps
  int recordLine;        // PushButton2_Click, Start: the lock's state recorded
  int countdownLine;     // PushButton2_Click, Start: the countdown loaded
  int restoreLine;       // PushButton2_Click, Stop: the gap before the restore
  int loadCheckBoxLine;  // Form_Load
  int loadIntervalLine;
  int loadRateLine;
  int loadPauseLine;
};

inline constexpr std::array<LockRow, 3> kLockRows{{
    {Lock::Caps, kVkCapital, "Check1", "Text1", "Text11", "Text21", "1",
     100, 106, 112, 128, 130, 138, 148, 150},
    {Lock::Num, kVkNumLock, "Check2", "Text2", "Text12", "Text22", "0",
     112, 108, 114, 132, 132, 140, 146, 152},
    {Lock::Scroll, kVkScroll, "Check3", "Text3", "Text13", "Text23", "0",
     124, 110, 116, 136, 134, 142, 144, 154},
}};

inline constexpr const LockRow& RowOf(Lock lock) { return kLockRows[static_cast<size_t>(lock)]; }

}  // namespace tindrel
