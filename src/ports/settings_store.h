#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tindrel {

// A store that refused a write (read-only folder, full disk, ...).
class SettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The per-user, persistent map from (application, section, key) to text.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or defaultText when the key does not exist. A key that
  // exists with empty text gives empty text.
  virtual std::string GetSetting(std::string_view application, std::string_view section,
                                 std::string_view key, std::string_view defaultText) = 0;

  // Stores the text, durably by the time it returns. Throws
  // SettingsWriteError when the store cannot be written.
  virtual void SaveSetting(std::string_view application, std::string_view section,
                           std::string_view key, std::string_view text) = 0;
};

}  // namespace tindrel
