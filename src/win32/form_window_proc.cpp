#include "win32/form_window.h"

#include <oleacc.h>

#include "shell/application.h"
#include "shell/readable_text.h"
#include "win32/colour_value.h"
#include "win32/described_accessible.h"

namespace tindrel {

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (const Control* control = FindById(LOWORD(wParam))) OnCommand(*control, HIWORD(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kTimer1) OnTimer();
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam))) return TRUE;
      if (reinterpret_cast<HWND>(wParam) != window_) return FALSE;  // the control's own pointer
      break;
    case WM_CTLCOLORSTATIC:  // checkboxes and frames
    case WM_CTLCOLORBTN: {
      const uint32_t colour = BackColourOf(reinterpret_cast<HWND>(lParam));
      const COLORREF background = ColorRefOf(colour);
      // The scheme's text colour may be meant for another background than
      // the designed white or a skin's button face: a high-contrast scheme
      // has white text and a black button face.
      const COLORREF systemText =
          GetSysColor(message == WM_CTLCOLORSTATIC ? COLOR_WINDOWTEXT : COLOR_BTNTEXT);
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, ColorRefOf(ReadableTextColour(RgbOf(systemText), RgbOf(background))));
      SetBkColor(dc, background);
      return reinterpret_cast<LRESULT>(BrushOf(colour));
    }
    case WM_GETOBJECT:
      // Screen readers read the window as the dialog it is.
      if (const LRESULT answer =
              AnswerWithDescribedObject(window_, wParam, lParam, {{}, {}, ROLE_SYSTEM_DIALOG}))
        return answer;
      break;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam) != WA_INACTIVE); return 0;
    case WM_ENDSESSION:
      // A log-off or shut-down that goes ahead is a close: Windows ends the
      // process once this message is answered.
      if (wParam == FALSE) return 0;
      [[fallthrough]];
    case WM_CLOSE:
      // Closing ends the program, in whatever state it is, once the
      // application has seen the close.
      Notify([](Application& app) { app.Close(); });
      ExitProcess(0);
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

template <typename Handler>
void FormWindow::Notify(Handler handler) {
  if (application_) handler(*application_);
}

void FormWindow::OnCommand(const Control& control, int code) {
  const std::string_view name = control.design->name;
  switch (code) {
    case BN_CLICKED: OnClick(control); return;
    case EN_SETFOCUS: ShowHintIfUnseen(control); return;
    case EN_CHANGE:
      if (GetFocus() == control.handle) ShowHintIfUnseen(control);
      if (!settingText_) Notify([name](Application& app) { app.Change(name); });
      return;
    case EN_KILLFOCUS:
      hint_->Hide();
      // Only a move to another control of the window counts, not a switch
      // to another window or program.
      if (IsChild(window_, GetFocus())) Notify([name](Application& app) { app.LostFocus(name); });
      return;
  }
}

void FormWindow::OnClick(const Control& control) {
  // A grayed box clicked by the user has left the third state for good.
  if (control.design->kind == ControlKind::CheckBox)
    SendMessageW(control.handle, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
  Notify([name = control.design->name](Application& app) { app.Click(name); });
}

void FormWindow::OnTimer() {
  Notify([](Application& app) { app.Tick(); });
}

bool FormWindow::OnSetCursor(HWND over, int hitTest, UINT mouseMessage) {
  if (hitTest != HTCLIENT) return false;
  const Control* control = FindByHandle(over);
  const ControlKind kind = control ? control->design->kind : ControlKind::Frame;
  // The frames let the mouse through to the window: both are background.
  if (kind != ControlKind::PushButton && kind != ControlKind::Frame) return false;
  if (mouseMessage == WM_MOUSEMOVE) {
    const std::string_view name = control ? control->design->name : Form1Design().name;
    Notify([name](Application& app) { app.MouseMove(name); });
  }
  SetCursor(PointerCursor());
  return true;
}

void FormWindow::OnActivate(bool active) {
  // As a dialog does: the focused control gets the focus back on return.
  if (!active) {
    const HWND focus = GetFocus();
    if (IsChild(window_, focus)) focusBeforeDeactivation_ = focus;
  } else if (focusBeforeDeactivation_) {
    ::SetFocus(focusBeforeDeactivation_);
  }
}

}  // namespace tindrel
