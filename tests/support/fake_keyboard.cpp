/*
 * Records each IsOn, Press and Release in calls, then applies a key event at once or queues it
 * until ApplyPendingInput. An unavailable keyboard throws before anything is recorded. SentKeys
 * and Presses are rebuilt from calls.
 */
#include "fake_keyboard.h"

namespace tindrel::testing {

void FakeKeyboard::RefuseWhenUnavailable() {
  if (!unavailable) return;
  // Counted before the throw, so each refused call is counted.
  ++refusedCalls;
  throw KeyboardUnavailable(*unavailable);
}

bool FakeKeyboard::IsOn(Lock lock) {
  RefuseWhenUnavailable();
  calls.push_back({Call::Kind::IsOn, lock});
  if (onIsOn) onIsOn(lock);
  return LockOn(lock);
}

void FakeKeyboard::Send(const KeyEvent& key) {
  RefuseWhenUnavailable();
  calls.push_back({key.press ? Call::Kind::Press : Call::Kind::Release, key.lock});
  if (onSend) onSend(key);
  if (mode_ == Mode::Immediate)
    Apply(key);
  else
    pending_.push_back(key);
}

void FakeKeyboard::ApplyPendingInput() {
  for (const auto& key : pending_) Apply(key);
  pending_.clear();
}

void FakeKeyboard::Apply(const KeyEvent& key) {
  // Only a press flips the lock, so a lock that is off and pressed twice ends off. A release
  // changes nothing.
  if (key.press) locks_[key.lock] = !LockOn(key.lock);
}

bool FakeKeyboard::LockOn(Lock lock) const {
  const auto found = locks_.find(lock);
  return found != locks_.end() && found->second;
}

std::vector<FakeKeyboard::KeyEvent> FakeKeyboard::SentKeys() const {
  std::vector<KeyEvent> keys;
  for (const auto& call : calls)
    if (call.kind != Call::Kind::IsOn) keys.push_back({call.lock, call.kind == Call::Kind::Press});
  return keys;
}

int FakeKeyboard::Presses(Lock lock) const {
  int presses = 0;
  for (const auto& key : SentKeys())
    if (key.lock == lock && key.press) ++presses;
  return presses;
}

}  // namespace tindrel::testing
