#include "x11/display_blinkers.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "posix/runtime_folder.h"

namespace tindrel {

namespace {

// One file per X server, however its name is written: ":1", "unix:1" and
// ":1.0" are the same server. Kept with the user's runtime files.
std::filesystem::path StartingStatesFile(std::string_view displayName) {
  const size_t colon = displayName.rfind(':');
  std::string host(displayName.substr(0, colon == std::string_view::npos ? 0 : colon));
  if (host == "unix") host.clear();
  std::string number(colon == std::string_view::npos ? displayName : displayName.substr(colon + 1));
  number = number.substr(0, number.find('.'));
  std::string name = "tindrel-lights-x11-" + host + ":" + number;
  std::replace(name.begin(), name.end(), '/', '_');
  return UserRuntimeFolder() / name;
}

}  // namespace

std::unique_ptr<SharedStartingStates> DisplayBlinkers(std::string_view displayName) {
  try {
    return std::make_unique<SharedStartingStates>(StartingStatesFile(displayName));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

}  // namespace tindrel
