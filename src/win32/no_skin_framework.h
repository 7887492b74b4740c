#pragma once

#include "ports/skin_framework.h"

namespace tindrel {

// The native program draws no skin: loading and applying do nothing, and
// the option flags are only kept.
class NoSkinFramework : public SkinFramework {
 public:
  void LoadSkin(const std::filesystem::path&) override {}
  uint32_t OptionFlags() override { return optionFlags_; }
  void SetOptionFlags(uint32_t flags) override { optionFlags_ = flags; }
  void SetSkinWindowFrame(bool) override {}
  void SetSkinSystemColours(bool) override {}
  void ApplyToWindow(int32_t) override {}

 private:
  uint32_t optionFlags_ = 0;
};

}  // namespace tindrel
