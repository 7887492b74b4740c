#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tindrel {

// The text of a settings file: one key=value line per key, kept as it was
// read. Backslash, control characters and bytes that are not UTF-8 are
// escapes (\\ \n \r \t \xHH), so are '=', '#' and blanks in keys; any text
// round-trips byte for byte and the file stays one line per key.
//
// Reading is lenient: comment lines and lines that do not parse are
// skipped, blanks around a key are not part of it (nor those after '='
// when there are some before it, as in "key = value"), and a later line of
// a key wins. Keys match without regard to
// ASCII case. Changing a value replaces only the value part of the key's
// line (a blank it starts with escaped where the reader would drop it), or
// adds a line at the end, with the line end the file's first line has;
// every other byte stays as it was.
// Both are linear in the size of the text.
class SettingsText {
 public:
  explicit SettingsText(std::string text = {});

  // The stored value of the key, or nothing when no line holds it.
  std::optional<std::string> Find(std::string_view key) const;

  // The whole text with the key set to the value. A text with no lines
  // starts with the comment line "# <title>".
  std::string WithValue(std::string_view key, std::string_view value, std::string_view title) const;

  const std::string& Text() const { return text_; }

 private:
  // Where the escaped value of a key's line lies in text_.
  struct ValueSpan {
    size_t begin;
    size_t end;
    bool leadingBlanksDropped;  // a hand's "key = value"
  };

  std::string text_;
  std::map<std::string, ValueSpan, std::less<>> values_;  // by the key in lower case
};

}  // namespace tindrel
