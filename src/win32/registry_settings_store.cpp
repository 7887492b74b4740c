#include "win32/registry_settings_store.h"

#include <windows.h>

#include <cwchar>
#include <optional>

#include "win32/system_message.h"
#include "win32/utf16.h"

namespace tindrel {

namespace {

constexpr std::wstring_view kSettingsRoot = L"Software\\VB and VBA Program Settings\\";

std::wstring SectionPath(std::string_view application, std::string_view section) {
  return std::wstring(kSettingsRoot) + Utf8ToUtf16(application) + L'\\' + Utf8ToUtf16(section);
}

// Closes the key when the lookup or write is over.
class OpenKey {
 public:
  OpenKey() = default;
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (handle) RegCloseKey(handle);
  }
  HKEY handle = nullptr;
};

// The string value, or nothing when it is missing or not a string.
std::optional<std::wstring> ReadString(HKEY key, const std::wstring& name) {
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                       &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  // The stored data normally ends with its terminator; drop it and any slack.
  value.resize(wcsnlen(value.c_str(), bytes / sizeof(wchar_t)));
  return value;
}

}  // namespace

std::string RegistrySettingsStore::GetSetting(std::string_view application,
                                              std::string_view section, std::string_view key,
                                              std::string_view defaultText) {
  OpenKey sectionKey;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(application, section).c_str(), 0,
                    KEY_QUERY_VALUE, &sectionKey.handle) != ERROR_SUCCESS)
    return std::string(defaultText);
  const auto value = ReadString(sectionKey.handle, Utf8ToUtf16(key));
  return value ? Utf16ToUtf8(*value) : std::string(defaultText);
}

void RegistrySettingsStore::SaveSetting(std::string_view application, std::string_view section,
                                        std::string_view key, std::string_view text) {
  // Once RegSetValueExW returns, the value belongs to the system: it
  // outlives the process, which may end at any moment.
  const auto fail = [&](LONG status) {
    throw SettingsWriteError("the registry refused to store " + std::string(key) + " (" +
                             SystemMessage(static_cast<uint32_t>(status)) + ")");
  };
  OpenKey sectionKey;
  LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(application, section).c_str(), 0,
                                nullptr, 0, KEY_SET_VALUE, nullptr, &sectionKey.handle, nullptr);
  if (status != ERROR_SUCCESS) fail(status);
  const std::wstring value = Utf8ToUtf16(text);
  status = RegSetValueExW(sectionKey.handle, Utf8ToUtf16(key).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) fail(status);
}

}  // namespace tindrel
