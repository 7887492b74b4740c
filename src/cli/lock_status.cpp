#include "cli/lock_status.h"

#include "blink/mod_keys.h"

namespace tindrel {

int32_t PrintLockStatus(Keyboard& keyboard, const std::vector<int32_t>& locks, std::ostream& out) {
  ModKeys keys(keyboard);
  int32_t firstUnknown = 0;
  for (const int32_t lock : locks) {
    out << LockKeyName(lock) << ": ";
    if (keyboard.CanReadLock(lock)) {
      out << (keys.IsLockOn(lock) ? "on" : "off") << '\n';
    } else {
      out << "unknown\n";
      if (firstUnknown == 0) firstUnknown = lock;
    }
  }
  return firstUnknown;
}

std::string UnreadableLockText(int32_t virtualKey) {
  return "The state of " + std::string(LockKeyName(virtualKey)) +
         " cannot be read here: the desktop does not tell it to this program, and no keyboard light shows it.";
}

}  // namespace tindrel
