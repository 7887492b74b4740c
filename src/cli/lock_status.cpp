#include "cli/lock_status.h"

#include "blink/lock_keys.h"

namespace tindrel {

std::optional<Lock> PrintLockStatus(Keyboard& keyboard, const std::vector<Lock>& locks,
                                    std::ostream& out) {
  LockKeys keys(keyboard);
  std::optional<Lock> firstUnknown;
  for (const Lock lock : locks) {
    out << KeyboardLockOf(lock).name << ": ";
    if (keyboard.CanRead(lock)) {
      out << (keys.IsLockOn(lock) ? "on" : "off") << '\n';
    } else {
      out << "unknown\n";
      if (!firstUnknown) firstUnknown = lock;
    }
  }
  return firstUnknown;
}

std::string UnreadableLockText(Lock lock) {
  return "The state of " + std::string(KeyboardLockOf(lock).name) +
         " cannot be read here: the desktop does not tell it to this program, and no keyboard "
         "light shows it.";
}

}  // namespace tindrel
