/*
 * Prints one status line per requested lock, asking LockKeys for the state only when the keyboard
 * says the lock can be read. It hands back the first unreadable lock so that the caller can
 * explain it with UnreadableLockText.
 */
#include "cli/lock_status.h"

#include "blink/lock_keys.h"
#include "cli/text_output.h"

namespace tindrel {

std::optional<Lock> PrintLockStatus(Keyboard& keyboard, const std::vector<Lock>& locks,
                                    std::FILE* out) {
  LockKeys keys(keyboard);
  std::optional<Lock> firstUnknown;
  for (const Lock lock : locks) {
    WriteText(out, KeyboardLockOf(lock).name);
    WriteText(out, ": ");
    if (keyboard.CanRead(lock)) {
      WriteText(out, keys.IsLockOn(lock) ? "on\n" : "off\n");
    } else {
      WriteText(out, "unknown\n");
      // Only the first unknown lock is kept; any later ones still print "unknown" but are not
      // returned.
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
