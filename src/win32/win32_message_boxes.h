#pragma once

#include <windows.h>

#include "ports/message_boxes.h"

namespace tindrel {

// MessageBoxW, owned by the main window so that it stays modal to it.
class Win32MessageBoxes : public MessageBoxes {
 public:
  Win32MessageBoxes(HWND owner, std::string_view initialTitle)
      : owner_(owner), applicationTitle_(initialTitle) {}

  void Show(std::string_view text, std::optional<std::string> caption, uint32_t style) override;
  void SetApplicationTitle(std::string_view title) override { applicationTitle_ = title; }

 private:
  HWND owner_;
  std::string applicationTitle_;
};

}  // namespace tindrel
