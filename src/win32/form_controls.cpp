/*
 * Creates one child window for each designed control. Each is placed by converting its twips
 * rectangle to pixels at the screen's resolution and given the form's font or the button font.
 * Each is recorded in controls_ with its design. OrderByTabIndex then sorts controls_ and restacks
 * the children so that z-order, and therefore tab order, follows tabIndex.
 */
#include "win32/form_window.h"

#include <algorithm>

#include "window/twips.h"
#include "win32/utf16.h"

namespace tindrel {

namespace {

// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int kFirstControlId = 100;

struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD extendedStyle;
};

// Maps a control kind to its window class, style bits and extended style; an unlisted kind yields
// an empty ControlClass.
ControlClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::Frame: return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::TextField:
      return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
  }
  return {};
}

}  // namespace

void FormWindow::CreateControls() {
  // Ids are handed out in design order from 100; FindById maps a WM_COMMAND back to its control by
  // this id.
  int id = kFirstControlId;
  for (const ControlDesign& design : Form1Controls()) {
    const ControlClass kind = ClassOf(design.kind);
    const TwipsRect place = ClientRect(design);
    const HWND handle = CreateWindowExW(
        kind.extendedStyle, kind.name, Utf8ToUtf16(design.caption).c_str(),
        WS_CHILD | WS_VISIBLE | kind.style, TwipsToPixels(place.left, dotsPerInch_),
        TwipsToPixels(place.top, dotsPerInch_), TwipsToPixels(place.width, dotsPerInch_),
        TwipsToPixels(place.height, dotsPerInch_), window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance_, nullptr);
    const HFONT font = design.kind == ControlKind::PushButton ? buttonFont_ : font_;
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A limit of 0 lifts the edit control's default text limit to its maximum.
    if (design.kind == ControlKind::TextField) SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
    controls_.push_back({&design, handle});
  }
}

void FormWindow::OrderByTabIndex() {
  // The dialog manager tabs through the children in their z-order.
  std::ranges::sort(controls_, {}, [](const Control& control) { return control.design->tabIndex; });
  // The first control goes to the top, and each next one is placed just after the previous, so the
  // z-order matches the sorted order.
  HWND previous = HWND_TOP;
  for (const Control& control : controls_) {
    SetWindowPos(control.handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control.handle;
  }
}

}  // namespace tindrel
