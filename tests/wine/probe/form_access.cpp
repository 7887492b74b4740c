/*
 * Helpers the probes share for reaching the running tindrel window from outside. They find the
 * form and its message boxes by polling, and match child windows to designed controls by pixel
 * position. They also read window text with a timeout, send real key presses and convert ASCII
 * between narrow and wide text. HandleOf and NameOf only search a list that MatchChildren built.
 */
#include "form_access.h"

#include "checks.h"
#include "pump.h"
#include "window/twips.h"

namespace tindrel::probe {

std::wstring WindowText(HWND window) {
  wchar_t text[256] = L"";
  // Gives up after 2 seconds, or at once on a hung window. On failure the buffer stays empty, and
  // text longer than 255 characters is cut.
  SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  // WM_NULL does nothing; a non-zero return only shows that the window's thread handled a message
  // within a second.
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
}

int Pixels(int twips) {
  const HDC screen = GetDC(nullptr);
  // Each call asks the screen for its vertical dots per inch afresh.
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return TwipsToPixels(twips, dotsPerInch);
}

// Widens each char as it stands, so only ASCII converts faithfully.
std::wstring Wide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Each child of the window matched to its designed control by position.
std::vector<Child> MatchChildren(HWND form) {
  std::vector<Child> children;
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(child, &rect);
    // Converts from screen to form client coordinates, so the rectangle compares with ClientRect.
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    const ControlDesign* match = nullptr;
    for (const ControlDesign& design : Form1Controls()) {
      const TwipsRect place = ClientRect(design);
      // Pixels must match exactly. A later design with the same rectangle overrides an earlier
      // one, and a child that matches none keeps a null design.
      if (rect.left == Pixels(place.left) && rect.top == Pixels(place.top) &&
          rect.right - rect.left == Pixels(place.width) &&
          rect.bottom - rect.top == Pixels(place.height))
        match = &design;
    }
    children.push_back({child, match});
  }
  return children;
}

HWND HandleOf(const std::vector<Child>& children, std::string_view name) {
  for (const Child& child : children)
    if (child.design && child.design->name == name) return child.handle;
  return nullptr;
}

std::string NameOf(const std::vector<Child>& children, HWND handle) {
  for (const Child& child : children)
    if (child.handle == handle && child.design) return std::string(child.design->name);
  return "?";
}

void SendKey(WORD virtualKey) {
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
  }
  // The second input releases the key, so each call is one full press and release.
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

void TypeText(std::wstring_view text) {
  for (const wchar_t character : text) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
      input.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the character travels as the scan value, with no virtual key, so
      // each UTF-16 unit types as itself.
      input.ki.wScan = character;
      input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
  }
}

HWND FindForm() {
  HWND form = nullptr;
  // Waits up to 30 seconds for the window to exist, then up to 10 more for it to be visible and
  // answer.
  PumpUntil([&] { return (form = FindWindowW(L"TindrelForm1", L"Tindrel")) != nullptr; }, 30);
  Check(form != nullptr, "tindrel.exe shows its window, captioned Tindrel");
  if (!form) return nullptr;
  PumpUntil([&] { return IsWindowVisible(form) && Answers(form); }, 10);
  // Sharing the window's input state lets this thread read its lock states
  // and focus as the window itself sees them.
  AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(form, nullptr), TRUE);
  return form;
}

HWND FindMessageBox(HWND owner) {
  HWND box = nullptr;
  PumpUntil(
      [&] {
        // Message boxes use the dialog class #32770; a box counts only if its owner is the given
        // window.
        box = FindWindowW(L"#32770", nullptr);
        return box && GetWindow(box, GW_OWNER) == owner;
      },
      5);
  return box;
}

std::string Narrow(std::wstring_view ascii) {
  std::string narrow;
  // Keeps only the low byte of each unit, so only ASCII comes through unchanged.
  for (const wchar_t character : ascii) narrow += static_cast<char>(character);
  return narrow;
}

}  // namespace tindrel::probe
