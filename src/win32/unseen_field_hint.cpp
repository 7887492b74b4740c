#include "win32/unseen_field_hint.h"

namespace tindrel {

UnseenFieldHint::UnseenFieldHint(HWND form, HINSTANCE instance) {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, instance, nullptr);
  // A tool that shows only when told, where it is told: the field's place
  // lies outside every window the mouse could point at.
  tool_.cbSize = TTTOOLINFOW_V2_SIZE;  // what every version of the control takes
  tool_.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool_.hwnd = form;
  tool_.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool_));
}

void UnseenFieldHint::Show(HWND field, const std::wstring& text) {
  tool_.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0,
               reinterpret_cast<LPARAM>(&tool_));  // a copy is kept
  tool_.lpszText = const_cast<wchar_t*>(L"");
  RECT place;
  GetWindowRect(field, &place);
  SendMessageW(tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(place.left, place.top));
  SendMessageW(tooltip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool_));
}

void UnseenFieldHint::Hide() {
  SendMessageW(tooltip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool_));
}

}  // namespace tindrel
