#pragma once

#include <memory>
#include <string>

#include "ports/keyboard.h"

namespace tindrel {

class Watchdog;

// The lights of a Linux virtual console without its lock flags
// (KDGETLED / KDSETLED): at the first toggle the lights stop following the
// flags, and when this object goes (or, should this process be killed
// first, its watchdog) they follow them again, so they show what they
// showed before.
class ConsoleLights final : public Keyboard {
 public:
  // Throws KeyboardUnavailable when the descriptor is not a virtual console
  // or its lights may not be set from this process; nothing is changed then.
  explicit ConsoleLights(int terminal);
  ~ConsoleLights() override;
  ConsoleLights(const ConsoleLights&) = delete;
  ConsoleLights& operator=(const ConsoleLights&) = delete;

  // Whether the lock's light is on.
  bool IsOn(Lock lock) override;
  // A press flips the lock's light; a release does nothing.
  void Press(Lock lock) override;
  void Release(Lock) override {}

 private:
  unsigned char ReadLights() const;
  void WriteLights(unsigned long lights) const;

  int terminal_;
  std::string name_;  // for the messages
  std::unique_ptr<Watchdog> watchdog_;
  bool taken_ = false;
};

}  // namespace tindrel
