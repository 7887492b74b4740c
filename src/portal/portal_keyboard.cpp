#include "portal/portal_keyboard.h"

#include "portal/remote_desktop_session.h"

namespace tindrel {

PortalKeyboard::PortalKeyboard(std::filesystem::path ledFolder, std::filesystem::path restoreTokenPath)
    : states_(std::move(ledFolder)), tokens_(std::move(restoreTokenPath)) {}

PortalKeyboard::~PortalKeyboard() = default;

int16_t PortalKeyboard::GetKeyState(int32_t virtualKey) {
  const LockKey* key = FindLockKey(virtualKey);
  if (key == nullptr) return 0;
  if (failed_) {
    readSinceFailure_.insert(virtualKey);
    failed_ = readSinceFailure_.size() < std::size(kLockKeys);
  }
  return states_.IsOn(*key) ? 1 : 0;
}

uint32_t PortalKeyboard::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  const LockKey* key = FindLockKey(code);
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
  // A key sent from an event handled while the desktop asks goes nowhere.
  if (asking_) return 0;
  if (failed_) {
    readSinceFailure_.clear();
    return 0;
  }
  uint32_t sent = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const KeyEventRecord& record = inputs[i];
    const LockKey* key = FindLockKey(record.wVk);
    if (record.type != kInputKeyboard || key == nullptr) continue;
    const bool press = (record.dwFlags & kKeyEventKeyUp) == 0;
    Send(*key, press);
    ++sent;
  }
  return sent;
}

void PortalKeyboard::Send(const LockKey& key, bool press) {
  try {
    Session().NotifyKey(key.inputCode, press);
  } catch (const KeyboardUnavailable&) {
    session_.reset();
    failed_ = true;
    readSinceFailure_.clear();
    throw;
  }
  if (press) states_.Flip(key);
}

}  // namespace tindrel
