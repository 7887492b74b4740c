#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ports/keyboard.h"

namespace tindrel::testing {

// A keyboard that records every call. Immediate applies a key event at
// once; OnPump only when ApplyPendingInput runs (the pump calls it), as a
// Windows thread sees its input only after processing its messages.
class FakeKeyboard : public Keyboard {
 public:
  enum class Mode { Immediate, OnPump };

  struct Call {
    enum class Kind { IsOn, Press, Release } kind;
    Lock lock;
    bool operator==(const Call&) const = default;
  };

  // One key event sent: a press or a release of a lock's key.
  struct KeyEvent {
    Lock lock;
    bool press;
    bool operator==(const KeyEvent&) const = default;
  };

  explicit FakeKeyboard(Mode mode = Mode::Immediate) : mode_(mode) {}

  bool IsOn(Lock lock) override;
  void Press(Lock lock) override { Send({lock, true}); }
  void Release(Lock lock) override { Send({lock, false}); }

  void ApplyPendingInput();

  // The lock state as the keyboard has it (events applied so far).
  bool LockOn(Lock lock) const;
  void SetLockOn(Lock lock, bool on) { locks_[lock] = on; }

  // The key events sent (presses and releases), in order.
  std::vector<KeyEvent> SentKeys() const;
  // Presses sent for one lock.
  int Presses(Lock lock) const;

  // While set, every call fails with KeyboardUnavailable and this text, as
  // a keyboard that went away does.
  std::optional<std::string> unavailable;
  int refusedCalls = 0;

  std::vector<Call> calls;
  // Runs for every key event as it is sent.
  std::function<void(const KeyEvent&)> onSend;
  // Runs for every read of a lock's state; a failure it throws is the read's.
  std::function<void(Lock)> onIsOn;

 private:
  void Send(const KeyEvent& key);
  void Apply(const KeyEvent& key);
  void RefuseWhenUnavailable();

  Mode mode_;
  std::map<Lock, bool> locks_;
  std::vector<KeyEvent> pending_;
};

}  // namespace tindrel::testing
