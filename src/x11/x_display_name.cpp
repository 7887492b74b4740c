#include "x11/x_display_name.h"

#include "common/environment_variable.h"

namespace tindrel {

std::string DisplayNameInUse(const char* displayName) {
  if (displayName != nullptr && *displayName != '\0') return displayName;
  return EnvironmentVariable("DISPLAY");
}

std::string QuotedDisplayName(const char* displayName) { return "\"" + DisplayNameInUse(displayName) + "\""; }

std::string UnopenedDisplayReason(const char* displayName) {
  if (DisplayNameInUse(displayName).empty()) return "No X display is set (DISPLAY is empty or unset).";
  return "Cannot open the X display " + QuotedDisplayName(displayName) + ".";
}

}  // namespace tindrel
