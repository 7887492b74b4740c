#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tindrel {

// What a screen reader says of a control whose caption alone would not
// tell it: each number field by its lock and role, the "?" button by what
// it explains. The captions on the screen stay as designed.
struct AccessibleText {
  std::string name;
  std::string description;
};

// nullopt for a control whose caption says what it is.
std::optional<AccessibleText> AccessibleTextOf(std::string_view control);

// The six interval and rate fields lie below the client area: in the Tab
// order, yet never on the screen.
bool IsUnseenField(std::string_view control);

// What the hint says while the focus is in an unseen field: its name and
// the text it holds.
std::string UnseenFieldHintText(std::string_view control, std::string_view text);

}  // namespace tindrel
