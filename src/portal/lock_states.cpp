#include "portal/lock_states.h"

#include <fstream>
#include <system_error>

namespace tindrel {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<bool> IsLit(const std::filesystem::path& led) {
  std::ifstream file(led / "brightness");
  long brightness = 0;
  if (!(file >> brightness)) return std::nullopt;
  return brightness > 0;
}

KwinKeyStates::Key KwinKeyOf(const KeyboardLock& key) {
  switch (key.lock) {
    case Lock::Caps: return KwinKeyStates::kCapsLock;
    case Lock::Num: return KwinKeyStates::kNumLock;
    case Lock::Scroll: return KwinKeyStates::kScrollLock;
  }
  return KwinKeyStates::kCapsLock;
}

}  // namespace

bool LockStates::IsOn(const KeyboardLock& key) {
  TakeCompositorsState(key);
  const auto known = states_.find(key.virtualKey);
  if (known != states_.end()) return known->second;
  return states_[key.virtualKey] = AnyLedLit(key).value_or(false);
}

bool LockStates::CanRead(const KeyboardLock& key) {
  TakeCompositorsState(key);
  return compositor_ != nullptr || AnyLedLit(key).has_value();
}

void LockStates::Flip(const KeyboardLock& key) {
  states_[key.virtualKey] = !IsOn(key);
  ++flipsUntold_[key.virtualKey];
}

void LockStates::Unflip(const KeyboardLock& key) {
  states_[key.virtualKey] = !IsOn(key);
  unsigned& untold = flipsUntold_[key.virtualKey];
  if (untold > 0) --untold;
}

KwinKeyStates* LockStates::Compositor() {
  if (askCompositor_) {
    askCompositor_ = false;  // once: a compositor that does not offer them will not later
    compositor_ = KwinKeyStates::Connect();
  }
  return compositor_.get();
}

// Each toggle sent changes the compositor's state once it arrives; until as
// many changes were told as toggles sent, its state lags behind the count.
// A lock pressed by hand meanwhile adds a change of its own, which the
// state taken then includes.
void LockStates::TakeCompositorsState(const KeyboardLock& key) {
  KwinKeyStates* compositor = Compositor();
  if (compositor == nullptr) return;
  if (!compositor->Update()) {
    compositor_.reset();  // counting from here on
    return;
  }
  const KwinKeyStates::Key kwinKey = KwinKeyOf(key);
  const unsigned changes = compositor->Changes(kwinKey);
  unsigned& told = changesTold_[key.virtualKey];
  unsigned& untold = flipsUntold_[key.virtualKey];
  if (changes - told < untold) return;
  states_[key.virtualKey] = compositor->IsLocked(kwinKey);
  told = changes;
  untold = 0;
}

std::optional<bool> LockStates::AnyLedLit(const KeyboardLock& key) const {
  // A folder that cannot be listed (no LED class at all) means no LEDs.
  std::optional<bool> lit;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(ledFolder_, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!EndsWith(entry->path().filename().string(), key.ledSuffix)) continue;
    if (const std::optional<bool> thisOne = IsLit(entry->path())) lit = lit.value_or(false) || *thisOne;
  }
  return lit;
}

}  // namespace tindrel
