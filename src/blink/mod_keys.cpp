/*
 * Reads a lock's state from the keyboard and changes it by sending its key down and then up, as
 * the user would. SetLock and RestoreLock toggle only when the state differs from the wanted one.
 * Where the key is missing from the map, RestoreLock asks the keyboard to set the lock without it,
 * and throws LockNotRestored if that fails.
 */
#include "blink/mod_keys.h"

#include "common/number_text.h"

namespace tindrel {

// Only bit 0 of the key state counts as the lock's state; every other bit is ignored.
bool ModKeys::IsLockOn(int32_t code) { return (keyboard_.GetKeyState(code) & 1) != 0; }

void ModKeys::SetLock(bool wanted, int32_t code) {
  if (IsLockOn(code) == wanted) return;
  ToggleLock(code);
}

void ModKeys::RestoreLock(bool wanted, int32_t code) {
  if (IsLockOn(code) == wanted) return;
  if (keyboard_.HasKey(code)) {
    ToggleLock(code);
  } else if (!keyboard_.SetLockWithoutKey(code, wanted)) {
    throw LockNotRestored(CannotPutBackText(code));
  }
}

void ModKeys::ToggleLock(int32_t code) {
  // Down before up: one press and release flips the lock once, so two ToggleLock calls leave it as
  // it was.
  SendKey(code, kKeyEventKeyDown);
  SendKey(code, kKeyEventKeyUp);
}

void ModKeys::SendKey(int32_t code, uint32_t flags) {
  KeyEventRecord record{};
  record.type = kInputKeyboard;
  // The scan code is looked up from the virtual key, so the record carries both.
  const uint32_t scanCode = keyboard_.MapVirtualKeyA(static_cast<uint32_t>(code), kMapVkToVsc);
  // The record's key fields are signed 16-bit in the original declaration:
  // anything outside that range overflows rather than being cut.
  record.wScan = static_cast<uint16_t>(RoundToInt16(static_cast<double>(scanCode)));
  record.wVk = static_cast<uint16_t>(RoundToInt16(static_cast<double>(code)));
  record.dwFlags = flags;
  record.time = 0;
  keyboard_.SendInput(1, &record, kKeyEventRecordSize);
}

}  // namespace tindrel
