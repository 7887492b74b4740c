/*
 * Gives screen readers a name and a description for controls whose captions say too little, and
 * finds which fields lie below the window. Lookups go through kLockRows, so each lock's pause,
 * interval and rate fields get texts built from that lock's name. The hint text reuses the
 * accessible name.
 */
#include "window/accessible_text.h"

#include "window/lock_rows.h"
#include "window/form_design.h"

namespace tindrel {

namespace {

constexpr std::string_view kUnseen = "Not shown: it lies below the window's visible area. ";

AccessibleText FieldText(const LockRow& row, std::string_view field) {
  const std::string lock(KeyboardLockOf(row.lock).name);
  if (field == row.pauseField) {
    return {lock + " pause, in seconds", "The pause after each toggle of " + lock + "."};
  }
  if (field == row.intervalField) {
    return {lock + " blink interval, seconds (hidden)",
            std::string(kUnseen) + "The seconds between two toggles of " + lock +
                "; leaving it sets the blink rate to its reciprocal."};
  }
  // Only a row's rate field reaches this line, since AccessibleTextOf passes FieldText just that
  // row's three fields.
  return {lock + " blink rate, per second (hidden)",
          std::string(kUnseen) + "The toggles of " + lock +
              " per second; leaving it sets the blink interval to its reciprocal."};
}

}  // namespace

std::optional<AccessibleText> AccessibleTextOf(std::string_view control) {
  if (control == kReturnOptionHelpButton) {
    return AccessibleText{"Help on the return option",
                          "Explains \"Return to original state after 'Stop' is pressed\"."};
  }
  for (const LockRow& row : kLockRows) {
    if (control == row.pauseField || control == row.intervalField || control == row.rateField) {
      return FieldText(row, control);
    }
  }
  return std::nullopt;
}

bool IsUnseenField(std::string_view control) {
  for (const ControlDesign& design : Form1Controls()) {
    if (design.name == control) return ClientRect(design).top >= Form1Design().clientHeight;
  }
  return false;
}

// Works only for controls AccessibleTextOf knows; for any other control, value() throws
// std::bad_optional_access.
std::string UnseenFieldHintText(std::string_view control, std::string_view text) {
  return AccessibleTextOf(control).value().name + ": " + std::string(text);
}

}  // namespace tindrel
