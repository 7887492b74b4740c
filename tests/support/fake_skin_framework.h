/*
 * Records each call as one text line and keeps the option flags, so OptionFlags reads back the
 * last SetOptionFlags. Note runs before any state changes, so a refused SetOptionFlags leaves the
 * flags unchanged.
 */
#pragma once

#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "ports/skin_framework.h"

namespace tindrel::testing {

// Notes each call made on it, in order, as "Name argument"; the call named
// in refusedCall throws instead, noting nothing.
class FakeSkinFramework : public SkinFramework {
 public:
  void LoadSkin(const std::filesystem::path& skinFile) override {
    Note("LoadSkin", skinFile.generic_string());
  }
  uint32_t OptionFlags() override {
    Note("OptionFlags", "");
    return optionFlags;
  }
  void SetOptionFlags(uint32_t flags) override {
    Note("SetOptionFlags", std::to_string(flags));
    optionFlags = flags;
  }
  void SetSkinWindowFrame(bool on) override { Note("SetSkinWindowFrame", on ? "true" : "false"); }
  void SetSkinSystemColours(bool on) override {
    Note("SetSkinSystemColours", on ? "true" : "false");
  }
  void ApplyToWindow(int32_t windowHandle) override {
    Note("ApplyToWindow", std::to_string(windowHandle));
  }

  std::vector<std::string> calls;
  uint32_t optionFlags = 0;
  std::string refusedCall;

 private:
  void Note(std::string_view name, const std::string& argument) {
    // The refused call throws before it is recorded, so calls lists only the calls that succeeded.
    if (name == refusedCall) throw RuntimeError("The skin component refused " + refusedCall);
    // SetOptionFlags(5) is noted as "SetOptionFlags 5", while OptionFlags is noted as the name
    // alone.
    calls.push_back(std::string(name) + (argument.empty() ? "" : " " + argument));
  }
};

}  // namespace tindrel::testing
