#include "x11/x_display_name.h"

#include <X11/Xlib.h>

namespace tindrel {

std::string QuotedDisplayName(const char* displayName) {
  return "\"" + std::string(XDisplayName(displayName)) + "\"";
}

std::string UnopenedDisplayReason(const char* displayName) {
  if (*XDisplayName(displayName) == '\0') return "No X display is set (DISPLAY is empty or unset).";
  return "Cannot open the X display " + QuotedDisplayName(displayName) + ".";
}

}  // namespace tindrel
