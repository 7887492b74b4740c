#pragma once

#include <array>
#include <string_view>

#include "ports/locks.h"
#include "window/form_design.h"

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
    {Lock::Caps, kCapsCheckBox, kCapsIntervalField, kCapsRateField, kCapsPauseField},
    {Lock::Num, kNumCheckBox, kNumIntervalField, kNumRateField, kNumPauseField},
    {Lock::Scroll, kScrollCheckBox, kScrollIntervalField, kScrollRateField, kScrollPauseField},
}};
static_assert(EachRowNamesItsLock(kLockRows));

inline constexpr const LockRow& RowOf(Lock lock) { return kLockRows[static_cast<size_t>(lock)]; }

}  // namespace tindrel
