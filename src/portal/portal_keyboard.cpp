/*
 * Sends lock key presses and releases through a RemoteDesktopSession opened at the first key,
 * while LockStates keeps each lock's believed state. Keys arriving while the desktop is being
 * asked wait in queued_, and SendQueued drains them in order. A failure undoes the toggles of
 * unsent presses, drops the session and blocks sending until every lock has been read again.
 */
#include "portal/portal_keyboard.h"

#include "portal/portal_locks.h"
#include "portal/remote_desktop_session.h"

namespace tindrel {

PortalKeyboard::PortalKeyboard(std::filesystem::path ledFolder,
                               std::filesystem::path restoreTokenPath)
    : states_(std::move(ledFolder)), tokens_(std::move(restoreTokenPath)) {}

PortalKeyboard::~PortalKeyboard() = default;

bool PortalKeyboard::IsOn(Lock lock) {
  if (failed_) {
    readSinceFailure_.insert(lock);
    // failed_ clears only once readSinceFailure_ holds kLockCount locks, that is, every lock read
    // with no Send in between.
    failed_ = readSinceFailure_.size() < kLockCount;
  }
  return states_.IsOn(lock);
}

bool PortalKeyboard::CanRead(Lock lock) { return states_.CanRead(lock); }

RemoteDesktopSession& PortalKeyboard::Session() {
  if (!session_) {
    asking_ = true;
    try {
      session_ = std::make_unique<RemoteDesktopSession>(tokens_);
    } catch (...) {
      // Without this reset, every later key would be queued and never sent.
      asking_ = false;
      throw;
    }
    asking_ = false;
  }
  return *session_;
}

void PortalKeyboard::Send(KeyAction key) {
  if (failed_) {
    readSinceFailure_.clear();
    return;
  }
  // The toggle counts as soon as it is asked for, so reads made while the desktop asks already see
  // it.
  if (key.press) states_.Flip(key.lock);
  // A key asked for while the desktop asks waits behind those of the call
  // that asks; any other call's key goes before the ones still waiting.
  if (asking_) {
    queued_.push_back(key);
  } else {
    queued_.push_front(key);
    SendQueued();
  }
}

void PortalKeyboard::SendQueued() {
  try {
    RemoteDesktopSession& session = Session();
    while (!queued_.empty()) {
      const KeyAction next = queued_.front();
      // A press of a held lock stops the drain, leaving it and the keys behind it queued for a
      // later call.
      if (next.press && held_.count(next.lock) != 0) break;
      session.NotifyKey(kPortalLocks[next.lock].inputCode, next.press);
      queued_.pop_front();
      if (next.press) {
        held_.insert(next.lock);
        lastPressed_ = next.lock;
      } else {
        held_.erase(next.lock);
      }
    }
  } catch (const KeyboardUnavailable& failure) {
    // The session reports a press it did not take only at the next key, so that press was already
    // popped and is undone through lastPressed_.
    if (dynamic_cast<const KeyPressNotTaken*>(&failure) != nullptr) states_.Unflip(lastPressed_);
    for (const KeyAction& unsent : queued_) {
      if (unsent.press) states_.Unflip(unsent.lock);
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
