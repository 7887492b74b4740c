#include <oleacc.h>

#include "win32/described_accessible.h"
#include "win32/form_window.h"
#include "win32/utf16.h"
#include "window/accessible_text.h"

namespace tindrel {

void FormWindow::DescribeForScreenReaders() {
  // A screen reader names a control by its caption, an edit control by the
  // label before it. Where that would not tell what the control is, the
  // control answers the screen reader's WM_GETOBJECT itself. (Annotating
  // through IAccPropServices would do on Windows, but Wine answers E_NOTIMPL
  // to every annotation: this way Wine's users are served too.)
  for (Control& control : controls_) {
    if (!AccessibleTextOf(control.design->name)) continue;
    control.classProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control.handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
  }
}

LRESULT CALLBACK FormWindow::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* self =
      reinterpret_cast<FormWindow*>(GetWindowLongPtrW(GetParent(window), GWLP_USERDATA));
  const Control& control = *self->FindByHandle(window);
  if (message == WM_GETOBJECT) {
    const AccessibleText text = AccessibleTextOf(control.design->name).value();
    if (const LRESULT answer = AnswerWithDescribedObject(
            window, wParam, lParam, {Utf8ToUtf16(text.name), Utf8ToUtf16(text.description)}))
      return answer;
  }
  return CallWindowProcW(control.classProcedure, window, message, wParam, lParam);
}

void FormWindow::ShowHintIfUnseen(const Control& control) {
  const std::string_view name = control.design->name;
  if (IsUnseenField(name))
    hint_->Show(control.handle, Utf8ToUtf16(UnseenFieldHintText(name, Text(name))));
}

}  // namespace tindrel
