#include "cli/lock_status.h"

namespace tindrel {

void PrintLockStatus(LockKeys& keys, const std::vector<Lock>& locks, std::ostream& out) {
  for (const Lock lock : locks) {
    out << KeyboardLockOf(lock).name << ": " << (keys.IsLockOn(lock) ? "on" : "off") << '\n';
  }
}

}  // namespace tindrel
