/*
 * Reads the running window through oleacc, the way a screen reader does, and checks what it hears.
 * The form must read as a dialog captioned Tindrel. Every designed control must read with the name
 * and description the program gives it. ReadAloudOf fetches one window's client accessible object,
 * with its name, description and role. RunAccessibilityChecks finds the form and matches its
 * children to the design by position. It then compares each reading with AccessibleTextOf or,
 * failing that, the control's caption.
 */
#include <windows.h>
#include <oleacc.h>

#include <optional>
#include <string>
#include <vector>

#include "checks.h"
#include "form_access.h"
#include "probe_checks.h"
#include "window/accessible_text.h"

namespace tindrel::probe {

namespace {

// What a screen reader reads of a window's client: through oleacc, from
// this process, as Windows screen readers do.
struct ReadAloud {
  // Kept so a failed lookup can be reported in the check message; name and description then stay
  // empty and the role stays 0.
  HRESULT result = E_FAIL;  // of AccessibleObjectFromWindow
  std::wstring name;
  std::wstring description;
  long role = 0;
};

// Takes over a BSTR the callee allocated: it copies the text and then frees it, and a null BSTR
// gives the empty text.
std::wstring Taken(BSTR text) {
  std::wstring taken = text ? text : L"";
  SysFreeString(text);
  return taken;
}

ReadAloud ReadAloudOf(HWND window) {
  ReadAloud read;
  IAccessible* accessible = nullptr;
  read.result = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&accessible));
  // Nothing was returned to release, so every field but the result keeps its default.
  if (FAILED(read.result)) return read;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  // Only S_OK fills the text; S_FALSE or an error leaves the name empty.
  if (accessible->get_accName(self, &text) == S_OK) read.name = Taken(text);
  // Cleared so the description call does not start from the freed name.
  text = nullptr;
  if (accessible->get_accDescription(self, &text) == S_OK) read.description = Taken(text);
  VARIANT role;
  VariantInit(&role);
  // Only an integer role is kept; a role given in any other form stays 0.
  if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) read.role = role.lVal;
  accessible->Release();
  return read;
}

// A few names as a screen reader says them, word for word.
void CheckNamedExamples(const std::vector<Child>& children) {
  const std::pair<std::string_view, std::wstring_view> examples[] = {
      {"Text21", L"Caps Lock pause, in seconds"},
      {"Text23", L"Scroll Lock pause, in seconds"},
      {"Text1", L"Caps Lock blink interval, seconds (hidden)"},
      {"Text12", L"Num Lock blink rate, per second (hidden)"},
      {"PushButton3", L"Help on the return option"}};
  for (const auto& [control, name] : examples) {
    const std::wstring read = ReadAloudOf(HandleOf(children, control)).name;
    Check(read == name, std::string(control) + " is read as \"" + Narrow(name) + "\" (got \"" +
                            Narrow(read) + "\")");
  }
}

}  // namespace

void RunAccessibilityChecks() {
  // Apartment-threaded COM for the oleacc calls on this thread, paired with CoUninitialize at the
  // end.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const HWND form = FindForm();
  if (!form) return;
  const ReadAloud window = ReadAloudOf(form);
  Check(window.name == L"Tindrel", "the window is read by its caption (got \"" +
                                       Narrow(window.name) + "\", result " +
                                       std::to_string(window.result) + ")");
  Check(window.role == ROLE_SYSTEM_DIALOG,
        "the window is read as a dialog (role " + std::to_string(window.role) + ")");

  const std::vector<Child> children = MatchChildren(form);
  CheckNamedExamples(children);
  // Every control has a name: its caption, or the text written for it where
  // the caption would not tell (with a description then).
  for (const ControlDesign& design : Form1Controls()) {
    const ReadAloud read = ReadAloudOf(HandleOf(children, design.name));
    const std::optional<AccessibleText> text = AccessibleTextOf(design.name);
    // A control with no written text is expected to read as its caption, with an empty
    // description.
    const std::wstring name = Wide(text ? text->name : design.caption);
    const std::wstring description = Wide(text ? text->description : "");
    // The empty test makes the check fail even where the expected name is itself empty.
    Check(!read.name.empty() && read.name == name, std::string(design.name) + " is read as \"" +
                                                       Narrow(name) + "\" (got \"" +
                                                       Narrow(read.name) + "\")");
    Check(read.description == description, std::string(design.name) + " is described as \"" +
                                               Narrow(description) + "\" (got \"" +
                                               Narrow(read.description) + "\")");
  }
  CoUninitialize();
}

}  // namespace tindrel::probe
