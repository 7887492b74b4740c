#include "cli/lock_status.h"

#include "cli/lock_keys.h"

namespace tindrel {

void PrintLockStatus(ModKeys& keys, std::ostream& out) {
  for (const LockKey& lock : kLockKeys) {
    out << lock.name << ": " << (keys.IsLockOn(lock.virtualKey) ? "on" : "off") << '\n';
  }
}

}  // namespace tindrel
