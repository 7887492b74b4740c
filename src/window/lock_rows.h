#pragma once

#include <array>
#include <string_view>

#include "ports/locks.h"

namespace tindrel {

// One lock's row of the window: the controls that set how it blinks.
struct LockRow {
  Lock lock;
  std::string_view checkBox;
  std::string_view intervalField;
  std::string_view rateField;  // the reciprocal of the interval
  std::string_view pauseField;
};

// In the order every handler visits them.
inline constexpr std::array<LockRow, kLockCount> kLockRows{{
    {Lock::Caps, "Check1", "Text1", "Text11", "Text21"},
    {Lock::Num, "Check2", "Text2", "Text12", "Text22"},
    {Lock::Scroll, "Check3", "Text3", "Text13", "Text23"},
}};

inline constexpr const LockRow& RowOf(Lock lock) { return kLockRows[static_cast<size_t>(lock)]; }

}  // namespace tindrel
