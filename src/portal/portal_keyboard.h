#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <set>

#include "portal/lock_states.h"
#include "portal/restore_token_file.h"
#include "ports/keyboard.h"

namespace tindrel {

class RemoteDesktopSession;

// The lock keys of a Wayland desktop, pressed through its RemoteDesktop
// portal. The desktop is first asked for the keyboard when a key is first
// sent, so its consent dialog comes when the user starts blinking; after a
// refusal or a lost session the next start of blinking asks again. The
// portal cannot report lock states: they come from LockStates. Failures
// throw KeyboardUnavailable.
class PortalKeyboard final : public Keyboard {
 public:
  explicit PortalKeyboard(std::filesystem::path ledFolder = "/sys/class/leds",
                          std::filesystem::path restoreTokenPath = RestoreTokenFile::DefaultPath());
  ~PortalKeyboard() override;
  PortalKeyboard(const PortalKeyboard&) = delete;
  PortalKeyboard& operator=(const PortalKeyboard&) = delete;

  // The lock's believed state.
  bool IsOn(Lock lock) override;
  bool CanRead(Lock lock) override;
  void Press(Lock lock) override { Send({lock, true}); }
  void Release(Lock lock) override { Send({lock, false}); }

 private:
  struct KeyAction {
    Lock lock;
    bool press;
  };

  void Send(KeyAction key);

  RemoteDesktopSession& Session();
  // Sends the queued keys in order, asking the desktop first if need be. A
  // failure forgets every key not sent and undoes its toggle.
  void SendQueued();

  // After a failure the keyboard sends nothing until every lock has been
  // read again with no key sent in between, as a start of blinking does:
  // the restore that follows a failure must not ask the desktop again
  // behind the user's back.
  bool failed_ = false;
  std::set<Lock> readSinceFailure_;

  LockStates states_;
  RestoreTokenFile tokens_;
  std::unique_ptr<RemoteDesktopSession> session_;
  bool asking_ = false;  // the desktop is being asked for the keyboard
  // Keys not sent yet: those of the call that asks the desktop, then those
  // asked for by events handled while it asks. Their toggles already count
  // in states_, so a Stop handled meanwhile puts back what they will change.
  std::deque<KeyAction> queued_;
  // Pressed and not yet released: a queued press of one of these waits for
  // its release, so no key is pressed twice without a release between.
  std::set<Lock> held_;
  // The last press sent: the session takes its answer at the next key.
  Lock lastPressed_ = Lock::Caps;
};

}  // namespace tindrel
