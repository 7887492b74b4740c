#include "portal/portal_keyboard.h"

#include "portal/remote_desktop_session.h"

namespace tindrel {

PortalKeyboard::PortalKeyboard(std::filesystem::path ledFolder, std::filesystem::path restoreTokenPath)
    : states_(std::move(ledFolder)), tokens_(std::move(restoreTokenPath)) {}

PortalKeyboard::~PortalKeyboard() = default;

int16_t PortalKeyboard::GetKeyState(int32_t virtualKey) {
  const KeyboardLock* key = FindKeyboardLock(virtualKey);
  if (key == nullptr) return 0;
  if (failed_) {
    readSinceFailure_.insert(virtualKey);
    failed_ = readSinceFailure_.size() < std::size(kKeyboardLocks);
  }
  return states_.IsOn(*key) ? 1 : 0;
}

bool PortalKeyboard::CanReadLock(int32_t virtualKey) {
  const KeyboardLock* key = FindKeyboardLock(virtualKey);
  return key != nullptr && states_.CanRead(*key);
}

uint32_t PortalKeyboard::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  const KeyboardLock* key = FindKeyboardLock(code);
  return mapType == kMapVkToVsc && key != nullptr ? key->inputCode : 0;
}

RemoteDesktopSession& PortalKeyboard::Session() {
  if (!session_) {
    asking_ = true;
    try {
      session_ = std::make_unique<RemoteDesktopSession>(tokens_);
    } catch (...) {
      asking_ = false;
      throw;
    }
    asking_ = false;
  }
  return *session_;
}

// The record size describes user32's binary layout; the records here are
// already C++ objects.
uint32_t PortalKeyboard::SendInput(uint32_t count, const KeyEventRecord* inputs, int32_t /*recordSize*/) {
  if (failed_) {
    readSinceFailure_.clear();
    return 0;
  }
  std::deque<KeyAction> keys;
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    const KeyboardLock* key = FindKeyboardLock(record.wVk);
    if (record.type != kInputKeyboard || key == nullptr) continue;
    const bool press = (record.dwFlags & kKeyEventKeyUp) == 0;
    keys.push_back({key, press});
    if (press) states_.Flip(*key);
  }
  // Keys asked for while the desktop asks wait behind those of the call
  // that asks; any other call's keys go before the ones still waiting.
  queued_.insert(asking_ ? queued_.end() : queued_.begin(), keys.begin(), keys.end());
  if (!asking_ && !queued_.empty()) SendQueued();
  return static_cast<uint32_t>(keys.size());
}

void PortalKeyboard::SendQueued() {
  try {
    RemoteDesktopSession& session = Session();
    while (!queued_.empty()) {
      const KeyAction next = queued_.front();
      const int32_t virtualKey = next.key->virtualKey;
      if (next.press && held_.count(virtualKey) != 0) break;
      session.NotifyKey(next.key->inputCode, next.press);
      queued_.pop_front();
      if (next.press) {
        held_.insert(virtualKey);
      } else {
        held_.erase(virtualKey);
      }
    }
  } catch (const KeyboardUnavailable&) {
    for (const KeyAction& unsent : queued_) {
      if (unsent.press) states_.Unflip(*unsent.key);
    }
    queued_.clear();
    held_.clear();
    session_.reset();
    failed_ = true;
    readSinceFailure_.clear();
    throw;
  }
}

}  // namespace tindrel
