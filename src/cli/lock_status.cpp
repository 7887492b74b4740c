#include "cli/lock_status.h"

namespace tindrel {

void PrintLockStatus(ModKeys& keys, const std::vector<int32_t>& locks, std::ostream& out) {
  for (const int32_t lock : locks) {
    out << LockKeyName(lock) << ": " << (keys.IsLockOn(lock) ? "on" : "off") << '\n';
  }
}

}  // namespace tindrel
