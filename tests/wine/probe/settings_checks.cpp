/*
 * Checks that the registry settings store round-trips every key the program keeps. The values
 * include empty text, blanks, odd numbers and characters beyond ASCII, and each is printed as
 * key=value for an outside comparison. It also checks the defaults for a missing key and a missing
 * section, and that a second write replaces a value. Finally, a write the registry refuses must
 * throw SettingsWriteError naming the key. PrintSetting reads back a single key for a separate
 * run.
 */
#include <cstdio>
#include <string>
#include <utility>

#include "checks.h"
#include "probe_checks.h"
#include "win32/registry_settings_store.h"
#include "window/settings.h"

namespace tindrel::probe {

namespace {

// Every key the program keeps, each with a value of its own; the values
// cover the empty text, blanks and characters beyond ASCII.
const std::pair<std::string, std::string> kStoredValues[] = {
    {"Check1", "0"},
    {"Check2", "1"},
    {"Check3", "2"},
    {"Check4", "0"},
    {"Text1", ".25"},
    {"Text2", ""},
    {"Text3", "1e-3"},
    {"Text11", "4"},
    {"Text12", "not a number"},
    {"Text13", "1000"},
    {"Text21", " 1.5 "},
    {"Text22", "0,75"},
    {"Text23", "12345678901234567890"},
    {"Snapshot", "\xC3\x84\xC3\xB6\xE2\x82\xAC|C:\\Program Files\\Tindrel\\Samples\\a.txt"}};

// A default that no stored value equals, so a missing key is told apart from an empty one.
constexpr std::string_view kMissing = "<missing>";

}  // namespace

void RunSettingsChecks() {
  RegistrySettingsStore store;
  for (const auto& [key, value] : kStoredValues)
    store.SaveSetting(kSettingsApplication, kSettingsSection, key, value);
  for (const auto& [key, value] : kStoredValues) {
    Check(store.GetSetting(kSettingsApplication, kSettingsSection, key, kMissing) == value,
          key + " reads back as written");
    std::printf("%s=%s\n", key.c_str(), value.c_str());
  }
  // Text2 was stored as empty, so reading it must give the empty text, not kMissing.
  Check(store.GetSetting(kSettingsApplication, kSettingsSection, "Text2", kMissing).empty(),
        "a key stored empty gives the empty text, not the default");
  Check(store.GetSetting(kSettingsApplication, kSettingsSection, "NoSuchKey", "7") == "7",
        "a missing key gives the default");
  Check(store.GetSetting(kSettingsApplication, "NoSuchSection", "Check1", "8") == "8",
        "a missing section gives the default");

  store.SaveSetting(kSettingsApplication, kSettingsSection, "Text1", "2");
  Check(store.GetSetting(kSettingsApplication, kSettingsSection, "Text1", kMissing) == "2",
        "a second write replaces the value");
  // Puts Text1 back to its listed value, so the store again holds what the table says.
  store.SaveSetting(kSettingsApplication, kSettingsSection, "Text1", ".25");

  // Key names longer than the registry allows make the write fail.
  const std::string impossibleSection(300, 's');
  // Stays empty if nothing is thrown, so the check below then fails.
  std::string failure;
  try {
    store.SaveSetting(kSettingsApplication, impossibleSection, "Check1", "1");
  } catch (const SettingsWriteError& error) {
    failure = error.what();
  }
  Check(failure.find("Check1") != std::string::npos,
        "a refused write throws SettingsWriteError naming the key (got \"" + failure + "\")");
}

void PrintSetting(const std::string& key) {
  RegistrySettingsStore store;
  std::printf("%s\n",
              store.GetSetting(kSettingsApplication, kSettingsSection, key, kMissing).c_str());
}

}  // namespace tindrel::probe
