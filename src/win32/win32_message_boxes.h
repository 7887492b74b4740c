#pragma once

#include <windows.h>

#include "ports/message_boxes.h"
#include "shell/app_title.h"

namespace tindrel {

// MessageBoxW, owned by the main window so that it stays modal to it.
class Win32MessageBoxes : public MessageBoxes {
 public:
  explicit Win32MessageBoxes(HWND owner) : owner_(owner) {}

  void Show(std::string_view text, std::optional<std::string> caption, uint32_t style) override;
  void SetApplicationTitle(std::string_view title) override { applicationTitle_ = title; }

 private:
  HWND owner_;
  // Until start-up sets it, as it is then: boxes shown before carry it too.
  std::string applicationTitle_{kProductTitle};
};

}  // namespace tindrel
