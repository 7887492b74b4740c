#pragma once

#include <QString>
#include <optional>

#include "ports/skin_framework.h"

namespace tindrel {

// Skins are Qt style sheets in UTF-8 text. Applying one sets it on the
// window, and so on every window it owns, its message boxes included: the
// option kSkinAllWindows holds whether set or not. The window manager draws
// the window's frame and Qt keeps the system colours outside the sheet's
// rules, so neither switch changes anything here.
class QtSkinFramework : public SkinFramework {
 public:
  void LoadSkin(const std::filesystem::path& skinFile) override;
  uint32_t OptionFlags() override { return optionFlags_; }
  void SetOptionFlags(uint32_t flags) override { optionFlags_ = flags; }
  void SetSkinWindowFrame(bool) override {}
  void SetSkinSystemColours(bool) override {}
  void ApplyToWindow(int32_t windowHandle) override;

 private:
  std::optional<QString> sheet_;
  uint32_t optionFlags_ = 0;
};

}  // namespace tindrel
