#include "win32/user32_keyboard.h"

#include <windows.h>

#include "common/number_text.h"

namespace tindrel {

namespace {

constexpr auto kVirtualKeys = MakeLockTable<WORD>({VK_CAPITAL, VK_NUMLOCK, VK_SCROLL});

#ifndef _WIN64
static_assert(sizeof(INPUT) == 28, "one keyboard record is the 28 bytes of the 32-bit INPUT");
#endif

void SendKey(Lock lock, DWORD flags) {
  INPUT record{};
  record.type = INPUT_KEYBOARD;
  const UINT scanCode = ::MapVirtualKeyA(kVirtualKeys[lock], MAPVK_VK_TO_VSC);
  // The record's key fields are taken as signed 16-bit numbers: a scan code
  // outside that range overflows rather than being cut.
  record.ki.wScan = static_cast<WORD>(RoundToInt16(static_cast<double>(scanCode)));
  record.ki.wVk = kVirtualKeys[lock];
  record.ki.dwFlags = flags;
  ::SendInput(1, &record, sizeof(INPUT));
}

}  // namespace

bool User32Keyboard::IsOn(Lock lock) { return (::GetKeyState(kVirtualKeys[lock]) & 1) != 0; }

void User32Keyboard::Press(Lock lock) { SendKey(lock, 0); }

void User32Keyboard::Release(Lock lock) { SendKey(lock, KEYEVENTF_KEYUP); }

}  // namespace tindrel
