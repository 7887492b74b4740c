#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "checks.h"
#include "form_access.h"
#include "probe_checks.h"
#include "pump.h"
#include "window/accessible_text.h"

namespace tindrel::probe {

namespace {

// The hint windows tindrel shows: tooltips of its thread that are on the screen.
std::vector<HWND> VisibleHints(HWND form) {
  std::vector<HWND> hints;
  EnumThreadWindows(
      GetWindowThreadProcessId(form, nullptr),
      [](HWND window, LPARAM found) {
        wchar_t className[64] = L"";
        GetClassNameW(window, className, static_cast<int>(std::size(className)));
        if (std::wstring(className) == TOOLTIPS_CLASSW && IsWindowVisible(window))
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&hints));
  return hints;
}

// One hint on the screen, above every window, with that text, where the
// field lies (its border may stand out by a pixel or two).
bool HintShows(HWND form, HWND field, const std::wstring& text) {
  const std::vector<HWND> hints = VisibleHints(form);
  if (hints.size() != 1) return false;
  RECT hint, place;
  GetWindowRect(hints.front(), &hint);
  GetWindowRect(field, &place);
  const POINT middle{(hint.left + hint.right) / 2, (hint.top + hint.bottom) / 2};
  return WindowFromPoint(middle) == hints.front() && WindowText(hints.front()) == text &&
         std::abs(hint.left - place.left) <= 2 && std::abs(hint.top - place.top) <= 2;
}

std::string Shown(HWND form) {
  std::string shown;
  for (const HWND hint : VisibleHints(form)) {
    RECT place;
    GetWindowRect(hint, &place);
    shown.append("\"").append(Narrow(WindowText(hint))).append("\" at ");
    shown.append(std::to_string(place.left))
        .append(",")
        .append(std::to_string(place.top))
        .append(" ");
  }
  return shown.empty() ? "no hint" : shown;
}

}  // namespace

void RunUnseenFieldHintChecks() {
  const HWND form = FindForm();
  if (!form) return;
  const std::vector<Child> children = MatchChildren(form);
  SetForegroundWindow(form);
  SetFocus(HandleOf(children, "Text21"));
  Check(PumpUntil([&] { return VisibleHints(form).empty(); }, 1),
        "no hint while a visible field has the focus");

  // The Tab key from the last pause field runs through the six unseen
  // fields; each in turn is named, with its text, where it lies.
  const std::string_view unseen[] = {"Text11", "Text1", "Text12", "Text2", "Text13", "Text3"};
  for (const std::string_view name : unseen) {
    const HWND field = HandleOf(children, name);
    SendKey(VK_TAB);
    Check(PumpUntil([&] { return GetFocus() == field; }, 3), "Tab reaches " + std::string(name));
    const std::wstring hint = Wide(AccessibleTextOf(name)->name) + L": " + WindowText(field);
    RECT place;
    GetWindowRect(field, &place);
    Check(PumpUntil([&] { return HintShows(form, field, hint); }, 3),
          "in " + std::string(name) + " the hint says \"" + Narrow(hint) + "\" where it lies, at " +
              std::to_string(place.left) + "," + std::to_string(place.top) + " (got " +
              Shown(form) + ")");
    if (name == "Text11") {
      // What is typed there shows at once, and a refused entry can be seen
      // and mended when its box has been closed.
      const std::wstring refused = L"Caps Lock blink rate, per second (hidden): 1000x";
      SendKey(VK_END);
      TypeText(L"x");
      Check(PumpUntil([&] { return HintShows(form, field, refused); }, 3),
            "the hint shows what is typed in Text11 (got " + Shown(form) + ")");
      SendKey(VK_TAB);
      const HWND box = FindMessageBox(form);
      Check(box && PumpUntil(
                       [&] {
                         return WindowText(GetDlgItem(box, 0xFFFF)) == L"Must be a numeric entry.";
                       },
                       3),
            "leaving Text11 with 1000x shows the box as designed");
      Check(VisibleHints(form).empty(), "no hint over the box (got " + Shown(form) + ")");
      SendKey(VK_RETURN);
      Check(PumpUntil([&] { return GetFocus() == field && HintShows(form, field, refused); }, 3),
            "back in Text11, the hint shows the refused entry (got " + Shown(form) + ")");
      SendKey(VK_END);
      SendKey(VK_BACK);
      Check(PumpUntil(
                [&] {
                  return HintShows(form, field, L"Caps Lock blink rate, per second (hidden): 1000");
                },
                3),
            "the hint follows a deletion in Text11 (got " + Shown(form) + ")");
    }
  }
  SendKey(VK_TAB);
  Check(PumpUntil([&] { return GetFocus() == HandleOf(children, "PushButton3"); }, 3),
        "Tab leaves for the ? button");
  Check(PumpUntil([&] { return VisibleHints(form).empty(); }, 3),
        "the hint goes when the focus leaves the unseen fields (got " + Shown(form) + ")");
}

}  // namespace tindrel::probe
