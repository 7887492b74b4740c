#include "win32/user32_keyboard.h"

#include <windows.h>

#include <vector>

namespace tindrel {

#ifndef _WIN64
static_assert(sizeof(INPUT) == kKeyEventRecordSize, "the driver's record size is the 32-bit INPUT");
#endif

int16_t User32Keyboard::GetKeyState(int32_t virtualKey) { return ::GetKeyState(virtualKey); }

uint32_t User32Keyboard::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  return ::MapVirtualKeyA(code, mapType);
}

uint32_t User32Keyboard::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t) {
  // The driver gives the 28 bytes of the 32-bit record; a 64-bit INPUT is
  // larger, so the platform's own size goes to user32.
  std::vector<INPUT> records(count);
  for (uint32_t i = 0; i < count; ++i) {
    records[i].type = inputs[i].type;
    records[i].ki.wVk = inputs[i].wVk;
    records[i].ki.wScan = inputs[i].wScan;
    records[i].ki.dwFlags = inputs[i].dwFlags;
    records[i].ki.time = inputs[i].time;
    records[i].ki.dwExtraInfo = inputs[i].dwExtraInfo;
  }
  return ::SendInput(count, records.data(), sizeof(INPUT));
}

}  // namespace tindrel
