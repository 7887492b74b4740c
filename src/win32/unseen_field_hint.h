#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace tindrel {

// While the focus is in one of the fields below the client area, a tooltip
// where the field lies, just below the window, shows the field's name and
// its text: a keyboard user sees where the focus went and what a refused
// entry holds.
class UnseenFieldHint {
 public:
  UnseenFieldHint(HWND form, HINSTANCE instance);
  UnseenFieldHint(const UnseenFieldHint&) = delete;
  UnseenFieldHint& operator=(const UnseenFieldHint&) = delete;

  void Show(HWND field, const std::wstring& text);
  void Hide();

 private:
  HWND tooltip_;
  TTTOOLINFOW tool_{};
};

}  // namespace tindrel
