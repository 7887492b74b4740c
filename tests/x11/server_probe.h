#pragma once

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace tindrel::testing {

// A second client of $DISPLAY, independent of the keyboard under test: it
// sees the lights as any other program would, and changes the server behind
// the keyboard's back. Keys are named by their keysyms ("Caps_Lock").
class ServerProbe {
 public:
  ServerProbe();
  ~ServerProbe();
  ServerProbe(const ServerProbe&) = delete;
  ServerProbe& operator=(const ServerProbe&) = delete;

  bool HasExtension(const std::string& name);
  // The state of a named keyboard indicator ("Caps Lock"), the light itself.
  bool IsIndicatorOn(const std::string& name);
  void SendKeyEvent(const std::string& keysym, bool press);
  // Whether the server holds the key down.
  bool IsKeyDown(const std::string& keysym);
  // Switches a named indicator as another program would (xset led).
  void SetIndicator(const std::string& name, bool on);

  // The real modifiers locked now (XKB's locked_mods).
  unsigned int LockedModifiers();

  // Takes the keysyms off their keys until the returned object ends.
  class Unmapping;
  std::unique_ptr<Unmapping> UnmapKeys(const std::vector<std::string>& keysyms);

  // Sets the keymap option with setxkbmap (e.g. "ctrl:nocaps") until the
  // returned object ends, when the keymap is set again without options.
  class KeymapOption;
  std::unique_ptr<KeymapOption> UseKeymapOption(const std::string& option);

  // Binds the key to the modifier Mod3 (free on stock keymaps) until the
  // returned object ends.
  class Mod3Binding;
  static constexpr unsigned int kMod3Mask = 1u << 5;
  std::unique_ptr<Mod3Binding> BindToMod3(const std::string& keysym);

 private:
  _XDisplay* display_;
};

class ServerProbe::Unmapping {
 public:
  Unmapping(_XDisplay* display, const std::vector<std::string>& keysyms);
  ~Unmapping();
  Unmapping(const Unmapping&) = delete;
  Unmapping& operator=(const Unmapping&) = delete;

 private:
  struct SavedKey {
    unsigned char keycode;
    std::vector<unsigned long> keysyms;
  };
  _XDisplay* display_;
  std::vector<SavedKey> saved_;
};

class ServerProbe::KeymapOption {
 public:
  explicit KeymapOption(const std::string& option);
  ~KeymapOption();
  KeymapOption(const KeymapOption&) = delete;
  KeymapOption& operator=(const KeymapOption&) = delete;
};

class ServerProbe::Mod3Binding {
 public:
  Mod3Binding(_XDisplay* display, const std::string& keysym);
  ~Mod3Binding();
  Mod3Binding(const Mod3Binding&) = delete;
  Mod3Binding& operator=(const Mod3Binding&) = delete;

 private:
  void SetMod3(bool bound);
  _XDisplay* display_;
  unsigned char keycode_;
};

}  // namespace tindrel::testing
