#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tindrel {

using SettingValues = std::map<std::string, std::string, std::less<>>;

// The text of a settings file: a first comment line, then one key=value
// line per key. Backslash, control characters and bytes that are not UTF-8
// are escapes (\\ \n \r \t \xHH), so are '=' and '#' in keys; any text
// round-trips byte for byte and the file stays one line per key.
std::string FormatSettingsText(std::string_view title, const SettingValues& values);

// Lenient: comment lines and lines that do not parse are skipped, a later
// line of a key wins, and the work is linear in the size of the text.
SettingValues ParseSettingsText(std::string_view text);

}  // namespace tindrel
