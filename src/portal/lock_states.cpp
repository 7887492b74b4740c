#include "portal/lock_states.h"

#include <fstream>
#include <system_error>

namespace tindrel {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// An LED that cannot be read counts as dark.
bool IsLit(const std::filesystem::path& led) {
  std::ifstream file(led / "brightness");
  long brightness = 0;
  return file >> brightness && brightness > 0;
}

}  // namespace

bool LockStates::IsOn(const LockKey& key) {
  const auto known = states_.find(key.virtualKey);
  if (known != states_.end()) return known->second;
  return states_[key.virtualKey] = AnyLedLit(key);
}

void LockStates::Flip(const LockKey& key) { states_[key.virtualKey] = !IsOn(key); }

bool LockStates::AnyLedLit(const LockKey& key) const {
  // A folder that cannot be listed (no LED class at all) means no LEDs.
  std::error_code error;
  for (std::filesystem::directory_iterator entry(ledFolder_, error), end; !error && entry != end;
       entry.increment(error)) {
    if (EndsWith(entry->path().filename().string(), key.ledSuffix) && IsLit(entry->path())) return true;
  }
  return false;
}

}  // namespace tindrel
