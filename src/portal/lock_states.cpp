#include "portal/lock_states.h"

#include <fstream>
#include <system_error>

#include "portal/portal_locks.h"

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

}  // namespace

bool LockStates::IsOn(Lock lock) {
  TakeCompositorsState(lock);
  const auto known = states_.find(lock);
  if (known != states_.end()) return known->second;
  return states_[lock] = AnyLedLit(lock).value_or(false);
}

bool LockStates::CanRead(Lock lock) {
  TakeCompositorsState(lock);
  return compositor_ != nullptr || AnyLedLit(lock).has_value();
}

void LockStates::Flip(Lock lock) {
  states_[lock] = !IsOn(lock);
  ++flipsUntold_[lock];
  awaitedSinceFlip_.erase(lock);
}

void LockStates::Unflip(Lock lock) {
  states_[lock] = !IsOn(lock);
  unsigned& untold = flipsUntold_[lock];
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
//
// A reading takes only what the compositor has already sent: while
// blinking, the last toggle arrived long before the next reading. Where a
// toggle's change is still untold, the compositor is waited for once per
// toggle, so that a change it has made and not yet sent is read, as the
// readings of a Stop right after a toggle need; a lock whose toggles never
// change the compositor's state (Scroll Lock on most keymaps) costs that
// one wait per toggle and no more.
void LockStates::TakeCompositorsState(Lock lock) {
  KwinKeyStates* compositor = Compositor();
  if (compositor == nullptr) return;
  const KwinKeyStates::Key kwinKey = kPortalLocks[lock].kwinKey;
  unsigned& told = changesTold_[lock];
  unsigned& untold = flipsUntold_[lock];
  bool connected = compositor->Update();
  if (connected && compositor->Changes(kwinKey) - told < untold &&
      awaitedSinceFlip_.insert(lock).second)
    connected = compositor->AwaitCompositor();
  if (!connected) {
    compositor_.reset();  // counting from here on
    return;
  }
  const unsigned changes = compositor->Changes(kwinKey);
  if (changes - told < untold) return;
  states_[lock] = compositor->IsLocked(kwinKey);
  told = changes;
  untold = 0;
}

std::optional<bool> LockStates::AnyLedLit(Lock lock) const {
  // A folder that cannot be listed (no LED class at all) means no LEDs.
  std::optional<bool> lit;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(ledFolder_, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!EndsWith(entry->path().filename().string(), kPortalLocks[lock].ledSuffix)) continue;
    if (const std::optional<bool> thisOne = IsLit(entry->path()))
      lit = lit.value_or(false) || *thisOne;
  }
  return lit;
}

}  // namespace tindrel
