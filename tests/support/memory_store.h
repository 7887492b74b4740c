#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ports/settings_store.h"

namespace tindrel::testing {

// A settings store in memory that keeps the order of its writes.
class MemoryStore : public SettingsStore {
 public:
  std::string GetSetting(std::string_view application, std::string_view section,
                         std::string_view key, std::string_view defaultText) override {
    const auto found = values.find(Key(application, section, key));
    return found == values.end() ? std::string(defaultText) : found->second;
  }

  void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view text) override {
    if (failWrites) throw SettingsWriteError("the disk is full");
    if (unexpectedWriteFailure) throw std::runtime_error(*unexpectedWriteFailure);
    values[Key(application, section, key)] = text;
    writes.emplace_back(key, text);
  }

  // Reads and writes of the program's own section.
  std::string& operator[](std::string_view key) { return values[Key("Quenvar", "Tindrel", key)]; }
  bool Has(std::string_view key) const { return values.count(Key("Quenvar", "Tindrel", key)) > 0; }

  std::vector<std::pair<std::string, std::string>> writes;
  bool failWrites = false;
  // A failure the write-through does not expect, with this description.
  std::optional<std::string> unexpectedWriteFailure;

 private:
  static std::string Key(std::string_view application, std::string_view section,
                         std::string_view key) {
    return std::string(application) + '\\' + std::string(section) + '\\' + std::string(key);
  }
  std::map<std::string, std::string> values;
};

}  // namespace tindrel::testing
