#include "cli/lock_status.h"

#include "cli/lock_choices.h"

namespace tindrel {

void PrintLockStatus(ModKeys& keys, std::ostream& out) {
  for (const LockChoice& lock : kLockChoices) {
    out << LockKeyName(lock.virtualKey) << ": " << (keys.IsLockOn(lock.virtualKey) ? "on" : "off") << '\n';
  }
}

}  // namespace tindrel
