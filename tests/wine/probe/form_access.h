#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "window/form_design.h"

namespace tindrel::probe {

// A child window of the running tindrel's Form1 and the designed control it is.
struct Child {
  HWND handle;
  const ControlDesign* design;  // null for a child that matches no design
};

// The running tindrel's window, once it answers, its input state shared
// with this thread (so GetFocus and the lock states read as it sees them);
// null when none shows.
HWND FindForm();

// Each child of the window matched to its designed control by position.
std::vector<Child> MatchChildren(HWND form);

HWND HandleOf(const std::vector<Child>& children, std::string_view name);
std::string NameOf(const std::vector<Child>& children, HWND handle);

// The text the window itself answers (WM_GETTEXT, across processes too).
std::wstring WindowText(HWND window);

bool Answers(HWND window);
int Pixels(int twips);
std::wstring Wide(std::string_view ascii);
std::string Narrow(std::wstring_view ascii);

// The message box over the window once it shows (within 5 seconds), or null.
HWND FindMessageBox(HWND owner);

// Real key presses, as the keyboard sends them to the focused window.
void SendKey(WORD virtualKey);
void TypeText(std::wstring_view text);

}  // namespace tindrel::probe
