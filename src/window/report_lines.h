#pragma once

#include <array>
#include <string_view>

#include "ports/locks.h"

namespace tindrel {

// Where an error report places a failure: the trapped handler it names and
// the number of the failing statement. Every handler's numbers are here.

inline constexpr std::string_view kFormLoadHandler = "Form_Load";
inline constexpr std::string_view kHelpClickHandler = "PushButton1_Click";
inline constexpr std::string_view kStartStopClickHandler = "PushButton2_Click";
inline constexpr std::string_view kTimerTickHandler = "Timer1_Timer";

// Form_Load. Each lock's settings are loaded at its lines in LockLines.
namespace form_load_line {
inline constexpr int kApplySkin = 100;
inline constexpr int kCursorFileTest = 102;
inline constexpr int kLoadCursor = 104;
inline constexpr int kSampleInventory = 108;  // the test and the inventory
inline constexpr int kCaptionIconAndTitle = 128;
inline constexpr int kLoadReturnOption = 136;
}  // namespace form_load_line

// PushButton1_Click's one statement: the help box.
inline constexpr int kHelpBoxLine = 100;

// PushButton2_Click. Each lock's steps are at its lines in LockLines.
namespace start_stop_line {
inline constexpr int kCaptionTest = 100;
inline constexpr int kStopCaption = 102;
inline constexpr int kTimerInterval = 118;
inline constexpr int kTimerOn = 120;
inline constexpr int kTimerIntervalZero = 122;
inline constexpr int kTimerOff = 124;
inline constexpr int kReturnOptionTest = 126;
inline constexpr int kRestoreAfterGap = 2;  // added to the lock's restoreLine
inline constexpr int kStartCaption = 140;
}  // namespace start_stop_line

// The six steps of one lock in Timer1_Timer, by their distance from the
// lock's first line (LockLines::cycleLine).
enum class CycleStep : int {
  kTickedTest = 0,
  kCountDown = 2,
  kDueTest = 4,
  kToggle = 6,
  kReload = 8,
  kPause = 10,
};

// The lines at which each handler's steps for one lock begin.
struct LockLines {
  int cycleLine;         // Timer1_Timer: the first of the lock's six steps
  int recordLine;        // PushButton2_Click, Start: the lock's state recorded
  int countdownLine;     // PushButton2_Click, Start: the countdown loaded
  int restoreLine;       // PushButton2_Click, Stop: the gap before the restore
  int loadCheckBoxLine;  // Form_Load: the lock's settings
  int loadIntervalLine;
  int loadRateLine;
  int loadPauseLine;
};

inline constexpr std::array<LockLines, kLockCount> kLockLines{{
    {100, 106, 112, 128, 130, 138, 148, 150},  // Caps Lock
    {112, 108, 114, 132, 132, 140, 146, 152},  // Num Lock
    {124, 110, 116, 136, 134, 142, 144, 154},  // Scroll Lock
}};

inline constexpr const LockLines& LinesOf(Lock lock) {
  return kLockLines[static_cast<size_t>(lock)];
}

constexpr int CycleLine(Lock lock, CycleStep step) {
  return LinesOf(lock).cycleLine + static_cast<int>(step);
}

}  // namespace tindrel
