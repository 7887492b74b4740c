#pragma once

#include <cstdint>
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
    enum class Kind { GetKeyState, MapVirtualKey, SendInput } kind;
    int32_t code = 0;  // the virtual key; for SendInput the record's wVk
    uint32_t mapType = 0;
    uint32_t count = 0;
    KeyEventRecord record{};
    int32_t recordSize = 0;
    bool operator==(const Call&) const = default;
  };

  explicit FakeKeyboard(Mode mode = Mode::Immediate) : mode_(mode) {}

  int16_t GetKeyState(int32_t virtualKey) override;
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override;
  uint32_t SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t recordSize) override;

  void ApplyPendingInput();

  // The lock state as the keyboard has it (events applied so far).
  bool LockOn(int32_t virtualKey) const;
  void SetLockOn(int32_t virtualKey, bool on) { locks_[virtualKey] = on; }
  void SetKeyDown(int32_t virtualKey, bool down) { down_[virtualKey] = down; }
  void SetScanCode(int32_t virtualKey, uint32_t scanCode) { scanCodes_[virtualKey] = scanCode; }

  // The key events sent (press and release records), in order.
  std::vector<KeyEventRecord> SentRecords() const;
  // Presses sent for one key.
  int Presses(int32_t virtualKey) const;

  // While set, every call fails with KeyboardUnavailable and this text, as
  // a keyboard that went away does.
  std::optional<std::string> unavailable;
  int refusedCalls = 0;

  std::vector<Call> calls;
  // Runs for every key event as it is sent.
  std::function<void(const KeyEventRecord&)> onSend;

 private:
  void Apply(const KeyEventRecord& record);
  void RefuseWhenUnavailable();

  Mode mode_;
  std::map<int32_t, bool> locks_;
  std::map<int32_t, bool> down_;
  std::map<int32_t, uint32_t> scanCodes_{{20, 0x3A}, {144, 0x45}, {145, 0x46}};
  std::vector<KeyEventRecord> pending_;
};

}  // namespace tindrel::testing
