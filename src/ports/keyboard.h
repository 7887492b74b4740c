#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ports/locks.h"

namespace tindrel {

// The states of the three locks, in the order of Lock.
using AllLockStates = std::array<bool, kLockCount>;

// What the user is told of a lock whose key the keyboard map lacks.
inline std::string NoKeyInMapText(Lock lock) {
  return std::string(KeyboardLockOf(lock).name) +
         " has no key in this keyboard map, so it cannot blink.";
}

// What the user is told of a lock that must be put back and that nothing
// can change any more: its key left the keyboard map, and the keyboard
// cannot set it without one.
inline std::string CannotPutBackText(Lock lock) {
  return std::string(KeyboardLockOf(lock).name) +
         " has no key in this keyboard map any more, so it cannot be put back as it was.";
}

// Why a keyboard backend cannot drive the keyboard at all (no display, no
// permission, ...); what() is one sentence meant for the user.
class KeyboardUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lock keys as every keyboard backend (user32, X11, the portal, the
// console, the test keyboard) drives them.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  virtual bool IsOn(Lock lock) = 0;

  // The lock's key goes down, then comes up: the lock changes as a key
  // pressed by hand changes it.
  virtual void Press(Lock lock) = 0;
  virtual void Release(Lock lock) = 0;

  // False while the keyboard map has no key for the lock: its state then
  // reads off and its presses change nothing. Backends whose three keys are
  // always there keep this answer.
  virtual bool HasKey(Lock /*lock*/) { return true; }

  // False where the lock's state cannot be read (a desktop that does not
  // tell it, with no light of that lock to look at): IsOn is then a guess.
  virtual bool CanRead(Lock /*lock*/) { return true; }

  // IsOn of each of the three locks; a keyboard that can read them at one
  // go does.
  virtual AllLockStates ReadAll() {
    AllLockStates states{};
    for (const KeyboardLock& lock : kKeyboardLocks)
      states[static_cast<size_t>(lock.lock)] = IsOn(lock.lock);
    return states;
  }

  // Puts a lock whose key the keyboard map lacks into the wanted state
  // without a key, where the keyboard can; false where it cannot.
  virtual bool SetWithoutKey(Lock /*lock*/, bool /*on*/) { return false; }

  // A blinking run that found the locks in the states `now` joins the runs
  // on the same lights (other programs, other processes) and gets the
  // states it is to put back: those the first run still blinking found, so
  // that no run puts back what another changed. It leaves once it has put
  // them back. A keyboard whose lights nothing else blinks gives `now`.
  virtual AllLockStates JoinBlinkers(const AllLockStates& now) { return now; }
  virtual void LeaveBlinkers() {}
};

}  // namespace tindrel
