#pragma once

#include <array>
#include <memory>

struct wl_display;
struct wl_proxy;

namespace tindrel {

// The lock states KWin reports to the programs it trusts with them
// (org_kde_kwin_keystate, offered to a program whose desktop entry asks for
// it). Unlike the portal, this tells the real state of the session, locks
// pressed by hand included.
class KwinKeyStates {
 public:
  enum Key { kCapsLock = 0, kNumLock = 1, kScrollLock = 2, kKeyCount };

  // nullptr where there is no Wayland display or its compositor does not
  // offer the states to this program.
  static std::unique_ptr<KwinKeyStates> Connect();
  ~KwinKeyStates();
  KwinKeyStates(const KwinKeyStates&) = delete;
  KwinKeyStates& operator=(const KwinKeyStates&) = delete;

  // Takes in what the compositor has already sent, without asking it
  // anything or waiting; false once the connection is lost.
  bool Update();
  // Waits until the compositor has answered every request made so far, and
  // takes in what it sent before: one round trip. False once the
  // connection is lost.
  bool AwaitCompositor();
  bool IsLocked(Key key) const { return locked_[key]; }
  // How often the key's state has changed since the connection was made.
  unsigned Changes(Key key) const { return changes_[key]; }

 private:
  KwinKeyStates(wl_display* display, wl_proxy* registry);
  static void OnGlobal(void* self, wl_proxy* registry, unsigned name, const char* interface,
                       unsigned version);
  static void OnGlobalRemove(void*, wl_proxy*, unsigned) {}
  static void OnStateChanged(void* self, wl_proxy* keyState, unsigned key, unsigned state);

  wl_display* display_;
  wl_proxy* registry_;
  wl_proxy* keyState_ = nullptr;
  std::array<bool, kKeyCount> locked_{};
  std::array<unsigned, kKeyCount> changes_{};
  bool fetched_ = false;  // the first states are the starting point, not changes
};

}  // namespace tindrel
