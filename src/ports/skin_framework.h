#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tindrel {

// Option flag: skin every window the program opens, not only the main one.
inline constexpr uint32_t kSkinAllWindows = 1;

// The skin component that draws the main window in a skin. The program
// loads a skin, sets its options, then applies it to the window.
class SkinFramework {
 public:
  virtual ~SkinFramework() = default;

  // Reads and checks the skin file. Throws with a description when the
  // file cannot be read or is not a skin.
  virtual void LoadSkin(const std::filesystem::path& skinFile) = 0;

  virtual uint32_t OptionFlags() = 0;
  virtual void SetOptionFlags(uint32_t flags) = 0;

  // The skin draws the window's title bar and border too.
  virtual void SetSkinWindowFrame(bool on) = 0;
  // The skin's colours replace the system colours inside skinned windows.
  virtual void SetSkinSystemColours(bool on) = 0;

  // Draws the window of that handle in the loaded skin; throws when no skin
  // is loaded or no window has the handle.
  virtual void ApplyToWindow(int32_t windowHandle) = 0;
};

}  // namespace tindrel
