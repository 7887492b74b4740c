#pragma once

#include <string>
#include <string_view>

namespace tindrel {

// The logic's texts are UTF-8; the W functions of Windows take UTF-16.
std::wstring Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::wstring_view text);

}  // namespace tindrel
