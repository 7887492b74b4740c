#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "portal/kwin_key_states.h"
#include "ports/locks.h"

namespace tindrel {

// The lock states as the program believes them. Where the compositor tells
// them (KWin, to a program its desktop entry lets read them), a lock's
// state is the one it tells, once every toggle sent has arrived there.
// Elsewhere, and while toggles are on their way, a lock's state is first
// taken from the keyboards' LEDs (any LED of that lock lit means on; no
// such LED means off) and then flipped on every toggle sent, so a lock
// toggled an even number of times is back where it started even when
// nothing can be read.
class LockStates {
 public:
  explicit LockStates(std::filesystem::path ledFolder = "/sys/class/leds")
      : ledFolder_(std::move(ledFolder)) {}

  bool IsOn(Lock lock);
  // False where neither the compositor nor an LED tells the lock's state:
  // IsOn is then a guess.
  bool CanRead(Lock lock);
  // A toggle on its way.
  void Flip(Lock lock);
  // A toggle counted by Flip that was not sent after all.
  void Unflip(Lock lock);

 private:
  // Whether any LED of the lock is lit; nothing where none can be read.
  std::optional<bool> AnyLedLit(Lock lock) const;
  KwinKeyStates* Compositor();
  void TakeCompositorsState(Lock lock);

  std::filesystem::path ledFolder_;
  std::map<Lock, bool> states_;  // absent until first needed
  bool askCompositor_ = true;
  std::unique_ptr<KwinKeyStates> compositor_;  // connected at the first read
  std::map<Lock, unsigned> flipsUntold_;       // toggles the compositor has not told of yet
  std::map<Lock, unsigned> changesTold_;       // its count of changes when they were all told
  std::set<Lock> awaitedSinceFlip_;  // the compositor was waited for since the last toggle sent
};

}  // namespace tindrel
