/*
 * GetLocaleInfoW's length counts the terminator, so 0 (failure) or 1 (empty) gives ".". A comma
 * returns 2 and keeps one character.
 */
#include "win32/user_locale.h"

#include <windows.h>

#include "win32/utf16.h"

namespace tindrel {

std::string UserDecimalSeparator() {
  wchar_t separator[8];  // the locale allows at most three characters
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                    static_cast<int>(std::size(separator)));
  if (length <= 1) return ".";
  return Utf16ToUtf8(std::wstring_view(separator, static_cast<size_t>(length - 1)));
}

}  // namespace tindrel
