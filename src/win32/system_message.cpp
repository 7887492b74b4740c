/*
 * Asks FormatMessageW for the system's text in the default language, trims trailing CR and LF, and
 * converts the rest to UTF-8. When nothing is left, code 5 gives "error 5".
 */
#include "win32/system_message.h"

#include <windows.h>

#include "win32/utf16.h"

namespace tindrel {

std::string SystemMessage(uint32_t errorCode) {
  wchar_t buffer[512];
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, errorCode,
                     0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r')) --length;
  if (length == 0) return "error " + std::to_string(errorCode);
  return Utf16ToUtf8(std::wstring_view(buffer, length));
}

}  // namespace tindrel
