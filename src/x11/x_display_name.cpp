/*
 * Turns X display names into the forms the program needs: one key per X server however its name is
 * written, the name in use after falling back to $DISPLAY, and quoted names and one-sentence
 * reasons for the user.
 */
#include "x11/x_display_name.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "common/environment_variable.h"
#include "common/printable_text.h"

namespace tindrel {

namespace {

// A host is this machine when it is empty, "unix", a loopback name, or this machine's own host
// name; a failing gethostname counts as another machine.
bool NamesThisMachine(std::string_view host) {
  constexpr std::array<std::string_view, 5> kLocal{"", "unix", "localhost", "127.0.0.1", "::1"};
  if (std::find(kLocal.begin(), kLocal.end(), host) != kLocal.end()) return true;
  std::array<char, 256> name{};
  // The buffer starts zeroed and gethostname gets one byte less, so the name stays terminated even
  // when cut short.
  return ::gethostname(name.data(), name.size() - 1) == 0 && host == name.data();
}

// A display number as the server counts it: "047" is 47.
std::string_view DisplayNumber(std::string_view number) {
  // Anything that is not all digits, such as an empty number, is returned as written.
  if (number.empty() ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return number;
  const size_t first = number.find_first_not_of('0');
  // An all-zero number keeps its last digit: "000" gives "0", while "047" gives "47".
  return first == std::string_view::npos ? number.substr(number.size() - 1) : number.substr(first);
}

}  // namespace

// Traced: "tcp/localhost:047.1" splits at its last colon, "tcp/" is dropped to leave "localhost",
// ".1" is cut off, and the result is ":47"; a name without a colon is returned unchanged.
std::string XServerKey(std::string_view displayName) {
  const size_t colon = displayName.rfind(':');
  if (colon == std::string_view::npos) return std::string(displayName);
  std::string_view host = displayName.substr(0, colon);
  if (const size_t slash = host.find('/'); slash != std::string_view::npos)
    host.remove_prefix(slash + 1);
  std::string_view number = displayName.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  return (NamesThisMachine(host) ? std::string() : std::string(host)) + ":" +
         std::string(DisplayNumber(number));
}

std::string DisplayNameInUse(const char* displayName) {
  // An empty name falls back to $DISPLAY just as nullptr does.
  if (displayName != nullptr && *displayName != '\0') return displayName;
  return EnvironmentVariable("DISPLAY");
}

std::string QuotedDisplayName(const char* displayName) {
  return QuotedText(DisplayNameInUse(displayName));
}

std::string UnopenedDisplayReason(const char* displayName) {
  if (DisplayNameInUse(displayName).empty())
    return "No X display is set (DISPLAY is empty or unset).";
  return "Cannot open the X display " + QuotedDisplayName(displayName) + ".";
}

}  // namespace tindrel
