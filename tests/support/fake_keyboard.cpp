#include "fake_keyboard.h"

namespace tindrel::testing {

void FakeKeyboard::RefuseWhenUnavailable() {
  if (!unavailable) return;
  ++refusedCalls;
  throw KeyboardUnavailable(*unavailable);
}

int16_t FakeKeyboard::GetKeyState(int32_t virtualKey) {
  RefuseWhenUnavailable();
  calls.push_back({Call::Kind::GetKeyState, virtualKey});
  int16_t state = LockOn(virtualKey) ? 1 : 0;
  if (down_[virtualKey]) state = static_cast<int16_t>(state | 0x8000);
  return state;
}

uint32_t FakeKeyboard::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  RefuseWhenUnavailable();
  calls.push_back({Call::Kind::MapVirtualKey, static_cast<int32_t>(code), mapType});
  const auto found = scanCodes_.find(static_cast<int32_t>(code));
  return found == scanCodes_.end() ? 0 : found->second;
}

uint32_t FakeKeyboard::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t recordSize) {
  RefuseWhenUnavailable();
  for (uint32_t i = 0; i < count; ++i) {
    calls.push_back({Call::Kind::SendInput, inputs[i].wVk, 0, count, inputs[i], recordSize});
    if (onSend) onSend(inputs[i]);
    if (mode_ == Mode::Immediate)
      Apply(inputs[i]);
    else
      pending_.push_back(inputs[i]);
  }
  return count;
}

void FakeKeyboard::ApplyPendingInput() {
  for (const auto& record : pending_) Apply(record);
  pending_.clear();
}

void FakeKeyboard::Apply(const KeyEventRecord& record) {
  const bool release = (record.dwFlags & kKeyEventKeyUp) != 0;
  if (!release) locks_[record.wVk] = !LockOn(record.wVk);
  down_[record.wVk] = !release;
}

bool FakeKeyboard::LockOn(int32_t virtualKey) const {
  const auto found = locks_.find(virtualKey);
  return found != locks_.end() && found->second;
}

std::vector<KeyEventRecord> FakeKeyboard::SentRecords() const {
  std::vector<KeyEventRecord> records;
  for (const auto& call : calls)
    if (call.kind == Call::Kind::SendInput) records.push_back(call.record);
  return records;
}

int FakeKeyboard::Presses(int32_t virtualKey) const {
  int presses = 0;
  for (const auto& record : SentRecords())
    if (record.wVk == virtualKey && record.dwFlags == kKeyEventKeyDown) ++presses;
  return presses;
}

}  // namespace tindrel::testing
