#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ports/locks.h"

namespace tindrel {

// The states of the three locks, in the order of Lock.
using AllLockStates = std::array<bool, kLockCount>;

// A lock key's name as users know it; empty for any other key.
inline constexpr std::string_view LockKeyName(int32_t virtualKey) {
  const KeyboardLock* lock = FindKeyboardLock(virtualKey);
  return lock != nullptr ? lock->name : std::string_view{};
}

// What the user is told of a lock whose key the keyboard map lacks.
inline std::string NoKeyInMapText(int32_t virtualKey) {
  return std::string(LockKeyName(virtualKey)) + " has no key in this keyboard map, so it cannot blink.";
}

// What the user is told of a lock that must be put back and that nothing
// can change any more: its key left the keyboard map, and the keyboard
// cannot set it without one.
inline std::string CannotPutBackText(int32_t virtualKey) {
  return std::string(LockKeyName(virtualKey)) +
         " has no key in this keyboard map any more, so it cannot be put back as it was.";
}

inline constexpr uint32_t kInputKeyboard = 1;     // record type: keyboard event
inline constexpr uint32_t kKeyEventKeyDown = 0;
inline constexpr uint32_t kKeyEventKeyUp = 2;
inline constexpr uint32_t kMapVkToVsc = 0;         // map type: virtual key to scan code
inline constexpr int32_t kKeyEventRecordSize = 28; // size of the record on 32-bit Windows

// One keyboard event, with the fields of the Windows keyboard input record.
struct KeyEventRecord {
  uint32_t type = 0;
  uint16_t wVk = 0;
  uint16_t wScan = 0;
  uint32_t dwFlags = 0;
  uint32_t time = 0;
  uintptr_t dwExtraInfo = 0;

  bool operator==(const KeyEventRecord&) const = default;
};

// Why a keyboard backend cannot drive the keyboard at all (no display, no
// permission, ...); what() is one sentence meant for the user.
class KeyboardUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The three user32 calls the lock-key driver makes. Every keyboard backend
// (user32, X11, the test keyboard) answers exactly these.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Bit 0 set: the lock is on. Bit 15 set: the key is held down.
  virtual int16_t GetKeyState(int32_t virtualKey) = 0;

  // The key's scan code for map type 0; 0 when the key has none.
  virtual uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) = 0;

  // Inserts the events into the input stream; returns how many went in.
  virtual uint32_t SendInput(uint32_t count, const KeyEventRecord* inputs,
                             int32_t recordSize) = 0;

  // False while the keyboard map has no key for the lock: its state then
  // reads off and its toggle sends nothing. Backends whose three keys are
  // always there keep this answer.
  virtual bool HasKey(int32_t /*virtualKey*/) { return true; }

  // False where the lock's state cannot be read (a desktop that does not
  // tell it, with no light of that lock to look at): bit 0 of GetKeyState
  // is then a guess.
  virtual bool CanReadLock(int32_t /*virtualKey*/) { return true; }

  // Bit 0 of GetKeyState for each of the three locks; a keyboard that can
  // read them at one go does.
  virtual AllLockStates AllLocksOn() {
    AllLockStates states{};
    for (const KeyboardLock& lock : kKeyboardLocks) {
      states[static_cast<size_t>(lock.lock)] = (GetKeyState(lock.virtualKey) & 1) != 0;
    }
    return states;
  }

  // Puts a lock whose key the keyboard map lacks into the wanted state
  // without a key, where the keyboard can; false where it cannot.
  virtual bool SetLockWithoutKey(int32_t /*virtualKey*/, bool /*on*/) { return false; }

  // A blinking run that found the locks in the states `now` joins the runs
  // on the same lights (other programs, other processes) and gets the
  // states it is to put back: those the first run still blinking found, so
  // that no run puts back what another changed. It leaves once it has put
  // them back. A keyboard whose lights nothing else blinks gives `now`.
  virtual AllLockStates JoinBlinkers(const AllLockStates& now) { return now; }
  virtual void LeaveBlinkers() {}
};

}  // namespace tindrel
