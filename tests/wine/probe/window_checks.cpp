/*
 * Drives the running form through Win32 calls and synthetic input, and reports each finding
 * through Check. It reads the window's style, client size, child captions, default values and tab
 * order, types into a field to see a refused entry, and clicks the Start/Stop button while
 * watching the Caps Lock toggle state through GetKeyState. Most waits pump messages with PumpUntil
 * for a bounded number of seconds. Each of the three entry points finds the form on its own.
 * RunStopAndCloseChecks and RunEndSessionChecks each end by closing the form, so each needs a
 * fresh start of the program.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "window/blinker.h"
#include "checks.h"
#include "form_access.h"
#include "probe_checks.h"
#include "pump.h"
#include "window/form_design.h"

namespace tindrel::probe {

namespace {

void CheckDesign(HWND form, const std::vector<Child>& children) {
  // Both required bits and both forbidden bits are tested on the same style word, so a window with
  // a maximize box fails even when it also has minimize and close.
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  Check((style & WS_MINIMIZEBOX) && (style & WS_SYSMENU), "the window has minimize and close");
  Check(!(style & WS_MAXIMIZEBOX) && !(style & WS_THICKFRAME),
        "the window can be neither maximized nor resized");
  RECT client;
  GetClientRect(form, &client);
  // GetClientRect always gives left and top as 0, so right and bottom are the client width and
  // height.
  Check(client.right == Pixels(8040) && client.bottom == Pixels(3840),
        "the client area is 8040 x 3840 twips");
  // The count is checked apart from the names, so an extra unnamed child still fails here even if
  // every designed name resolves.
  Check(children.size() == Form1Controls().size(), "one child per designed control");
  for (const ControlDesign& design : Form1Controls()) {
    const HWND handle = HandleOf(children, design.name);
    Check(handle != nullptr, std::string(design.name) + " sits at its designed place and size");
    // A missing handle skips the caption check, so one absent control gives one failure and no
    // read of a null window's text.
    if (handle && !design.caption.empty())
      Check(WindowText(handle) == Wide(design.caption),
            std::string(design.name) + " carries its caption");
  }
}

// The first start fills the controls from the defaults.
void CheckLoadedValues(const std::vector<Child>& children) {
  const std::pair<std::string_view, LRESULT> checks[] = {{"Check1", BST_CHECKED},
                                                         {"Check2", BST_UNCHECKED},
                                                         {"Check3", BST_UNCHECKED},
                                                         {"Check4", BST_CHECKED}};
  // BM_GETCHECK answers with BST_CHECKED or BST_UNCHECKED, so the comparison is exact.
  for (const auto& [name, state] : checks)
    Check(SendMessageW(HandleOf(children, name), BM_GETCHECK, 0, 0) == state,
          std::string(name) + " holds its default");
  const std::pair<std::string_view, std::wstring_view> texts[] = {
      {"Text1", L".001"},  {"Text2", L".001"},  {"Text3", L".001"},
      {"Text11", L"1000"}, {"Text12", L"1000"}, {"Text13", L"1000"},
      {"Text21", L"0.3"},  {"Text22", L"0.3"},  {"Text23", L"0.3"}};
  for (const auto& [name, text] : texts)
    Check(WindowText(HandleOf(children, name)) == text, std::string(name) + " holds its default");
}

void CheckTabOrder(HWND form, const std::vector<Child>& children) {
  std::vector<const ControlDesign*> expected;
  // Frames are left out of the expected order, so a frame never counts as a tab stop here.
  for (const ControlDesign& design : Form1Controls())
    if (design.kind != ControlKind::Frame) expected.push_back(&design);
  // The sort goes up by tabIndex. Equal indexes come out in no fixed order, because the sort is
  // not stable.
  std::ranges::sort(expected, {}, &ControlDesign::tabIndex);
  // The walk starts from the highest tab index, so the first forward step wraps to the lowest.
  // With indexes 0 to 5, the walk starts at 5 and the first GetNextDlgTabItem must land on 0.
  HWND current = HandleOf(children, expected.back()->name);
  for (const ControlDesign* design : expected) {
    current = GetNextDlgTabItem(form, current, FALSE);
    Check(NameOf(children, current) == design->name,
          "Tab reaches " + std::string(design->name) + " (got " + NameOf(children, current) + ")");
  }
}

// Leaving a pause field with text that is no number is refused with a box
// under the application title, and the focus goes back to the field.
void CheckRefusedEntry(HWND form, const std::vector<Child>& children) {
  const HWND pause = HandleOf(children, "Text21");
  SetForegroundWindow(form);
  SetFocus(pause);
  // Selecting everything lets the typed x replace the field's content, leaving just "x".
  SendMessageW(pause, EM_SETSEL, 0, -1);
  TypeText(L"x");
  // Tab is sent only once the x has arrived, so the refusal is tested on the new text and not on
  // the old value.
  PumpUntil([&] { return WindowText(pause) == L"x"; }, 3);
  SendKey(VK_TAB);
  const HWND box = FindMessageBox(form);
  Check(box != nullptr, "leaving Text21 with x shows a box");
  // The remaining checks read and dismiss the box, so without one they cannot run.
  if (!box) return;
  Check(WindowText(box) == L"Tindrel", "the box carries the application title");
  Check(WindowText(GetDlgItem(box, 0xFFFF)) == L"Must be a numeric entry.",
        "the box says the entry must be numeric");
  // Enter closes the box. The focus is then expected back on the field within 3 seconds.
  SendKey(VK_RETURN);
  Check(PumpUntil([&] { return GetFocus() == pause; }, 3), "the focus goes back to Text21");
  TypeText(L"0.3");
  SendKey(VK_TAB);
  // Both conditions must hold: the focus moved on and no new box came up.
  Check(PumpUntil([&] { return GetFocus() != pause; }, 3) && !FindMessageBox(form),
        "a number leaves Text21 without a box");
}

void Click(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // GetWindowRect gives screen coordinates, so this is the control's centre on the screen.
  const int x = (rect.left + rect.right) / 2;
  const int y = (rect.top + rect.bottom) / 2;
  INPUT inputs[3]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // Absolute mouse positions run from 0 to 65535 across the screen. On a 1920-pixel-wide screen,
    // x = 959 gives MulDiv(959, 65535, 1919) = 32750.
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    // Every event carries the absolute flag and the same point, so the press and release land
    // where the move went.
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
  }
  inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
  inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  // SendInput only queues the events, so callers pump messages before looking for the result.
  SendInput(3, inputs, sizeof(INPUT));
}

// The low bit of GetKeyState is the toggle state, not whether the key is held down.
bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

// Changes of Caps Lock seen within the seconds.
int CapsLockChanges(double seconds) {
  int changes = 0;
  bool last = CapsLockOn();
  PumpUntil(
      [&] {
        // The predicate never returns true, so PumpUntil runs for the whole time. Each flip counts
        // once and updates last in the same statement.
        if (CapsLockOn() != last) ++changes, last = !last;
        return false;
      },
      seconds);
  return changes;
}

void StartAndWaitForAToggle(HWND startStop, bool capsBefore) {
  Click(startStop);
  // How long the wait took is not checked here. Callers that need the toggle check it themselves.
  PumpUntil([&] { return CapsLockOn() != capsBefore; }, 5);
}

// A double click on Stop Blinking: the second click comes while Stop puts
// Caps Lock back, and is one more Stop, which does nothing.
void CheckDoubleClickOnStop(HWND startStop, bool capsBefore) {
  StartAndWaitForAToggle(startStop, capsBefore);
  Click(startStop);
  // This 0.12-second gap puts the second click inside the time that Stop takes to put Caps Lock
  // back.
  PumpUntil([] { return false; }, 0.12);
  Click(startStop);
  Check(PumpUntil([&] { return WindowText(startStop) == Wide(kStartCaption); }, 5),
        "a double click on Stop Blinking ends at Start Blinking");
  // A quiet 1.2 seconds with no flip shows that the second click started nothing.
  const int changes = CapsLockChanges(1.2);
  Check(changes == 0 && WindowText(startStop) == Wide(kStartCaption),
        "nothing blinks after a double click on Stop Blinking (" + std::to_string(changes) +
            " changes of Caps Lock)");
  Check(CapsLockOn() == capsBefore, "the double click leaves Caps Lock as it was at Start");
}

}  // namespace

void RunWindowChecks() {
  const HWND form = FindForm();
  // Without the form there is nothing to check, so the function returns with no further checks.
  if (!form) return;
  const std::vector<Child> children = MatchChildren(form);
  CheckDesign(form, children);
  CheckLoadedValues(children);
  CheckTabOrder(form, children);

  SetForegroundWindow(form);
  SetFocus(HandleOf(children, "Check4"));
  // Focus starts on Check4, so a single Tab has to reach PushButton2 next.
  SendKey(VK_TAB);
  Check(PumpUntil([&] { return GetFocus() == HandleOf(children, "PushButton2"); }, 3),
        "the Tab key moves from Check4 to Start Blinking");

  const HWND startStop = HandleOf(children, "PushButton2");
  // The state is taken before Start, because Stop must put this same value back.
  const bool capsBefore = CapsLockOn();
  Click(startStop);
  Check(PumpUntil([&] { return WindowText(startStop) == Wide(kStopCaption); }, 5),
        "a click on Start Blinking makes it Stop Blinking");
  int toggles = 0;
  bool answered = true;
  bool last = capsBefore;
  PumpUntil(
      [&] {
        // The && keeps the first failure: once Answers fails, it is not asked again and answered
        // stays false.
        answered = answered && Answers(form);
        if (CapsLockOn() != last) ++toggles, last = !last;
        // Pumping ends early at 4 toggles, or after 10 seconds with fewer.
        return toggles >= 4;
      },
      10);
  Check(toggles >= 4, "Caps Lock blinks (" + std::to_string(toggles) + " toggles seen)");
  Check(answered, "the window answers at once while it blinks");

  Click(startStop);
  Check(PumpUntil([&] { return WindowText(startStop) == Wide(kStartCaption); }, 5),
        "a click on Stop Blinking makes it Start Blinking again");
  Check(PumpUntil([&] { return CapsLockOn() == capsBefore; }, 3),
        "Stop puts Caps Lock back as it was");
  const bool capsAfterStop = CapsLockOn();
  // The predicate is always false, so this simply waits a full second before the state is
  // compared.
  PumpUntil([] { return false; }, 1);
  Check(CapsLockOn() == capsAfterStop, "no blink after Stop");
  // The entry check runs only after Stop, with nothing blinking.
  Check(Answers(form), "the window still answers after Stop");
  CheckRefusedEntry(form, children);
}

void RunStopAndCloseChecks() {
  const HWND form = FindForm();
  if (!form) return;
  const HWND startStop = HandleOf(MatchChildren(form), "PushButton2");
  const bool capsBefore = CapsLockOn();
  CheckDoubleClickOnStop(startStop, capsBefore);

  // Closed while blinking, with the return option ticked: the locks go back
  // before the program ends. Once it has ended, Wine takes the lock states
  // from the X server again, so Caps Lock is read while the window is there.
  StartAndWaitForAToggle(startStop, capsBefore);
  Check(CapsLockOn() != capsBefore, "Caps Lock changed before the close");
  PostMessageW(form, WM_CLOSE, 0, 0);
  // The starting value is the opposite of capsBefore, so if the window is gone before any reading,
  // the check below fails.
  bool lastSeen = !capsBefore;
  PumpUntil(
      [&] {
        if (!IsWindow(form)) return true;
        // Only readings taken while the window still exists are kept, so the last one is the final
        // state before the end.
        lastSeen = CapsLockOn();
        return false;
      },
      10);
  Check(lastSeen == capsBefore, "closing while Caps Lock blinks puts it back before the end");
}

void RunEndSessionChecks() {
  const HWND form = FindForm();
  if (!form) return;
  const HWND startStop = HandleOf(MatchChildren(form), "PushButton2");
  const bool capsBefore = CapsLockOn();
  StartAndWaitForAToggle(startStop, capsBefore);
  Check(CapsLockOn() != capsBefore, "Caps Lock changed before the log-off");
  // A log-off as Windows makes it: asked first, then told it goes ahead.
  DWORD_PTR mayEnd = FALSE;
  // The call gives up on a hung window or after 5000 ms. In those cases mayEnd keeps FALSE, and
  // the check below fails.
  SendMessageTimeoutW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                      &mayEnd);
  Check(mayEnd != FALSE, "the window lets the session end");
  // WM_ENDSESSION with TRUE says that the log-off goes ahead.
  PostMessageW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  bool lastSeen = !capsBefore;
  PumpUntil(
      [&] {
        // The readings stop as soon as the window is gone, as in the close check.
        if (!IsWindow(form)) return true;
        lastSeen = CapsLockOn();
        return false;
      },
      10);
  Check(!IsWindow(form), "the window ends with the session");
  Check(lastSeen == capsBefore, "a log-off while Caps Lock blinks puts it back before the end");
}

}  // namespace tindrel::probe
