/*
 * Judges from the screen's own pixels whether the window's checkbox and frame captions stand out.
 * It first confirms that the scheme's text colours are white. It then waits for the window, forces
 * a full repaint and gives it a second to paint. For each checkbox and group box, it grabs the
 * caption's rectangle and takes the most common colour there as the background. The strongest
 * contrast against that background must reach 4.5. Finally it closes the window.
 */
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "checks.h"
#include "form_access.h"
#include "probe_checks.h"
#include "pump.h"
#include "shell/readable_text.h"

namespace tindrel::probe {

namespace {

// The screen's pixels of that rectangle, as 0xRRGGBB.
std::vector<uint32_t> ScreenPixels(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ earlier = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // Makes sure the blit has finished before the section's memory is read.
  GdiFlush();
  std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                               static_cast<const uint32_t*>(bits) + width * height);
  // Keeps only the colour bytes, so equal colours count as equal whatever the fourth byte holds.
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  SelectObject(memory, earlier);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The contrast of the strongest pixel to the colour most pixels have.
double StrongestContrast(const std::vector<uint32_t>& pixels) {
  std::map<uint32_t, int> counts;
  for (const uint32_t pixel : pixels) ++counts[pixel];
  // The background is the colour with the highest count. On a tie, max_element keeps the first,
  // which is the lowest colour value, since the map is ordered.
  const uint32_t background = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                return a.second < b.second;
                              })->first;
  // Starting at 1 means an area of a single colour scores 1.
  double strongest = 1;
  for (const auto& [colour, count] : counts)
    strongest = std::max(strongest, ContrastRatio(colour, background));
  return strongest;
}

// Where a checkbox's or a frame's caption is drawn, on the screen.
RECT CaptionOnScreen(HWND control, bool frame) {
  RECT rect;
  GetWindowRect(control, &rect);
  // A frame's caption sits on its top edge: a strip 40 pixels wide and 12 high, starting 10 pixels
  // in.
  if (frame) return {rect.left + 10, rect.top, rect.left + 50, rect.top + 12};
  // A checkbox's caption lies right of its box: from 20 pixels in to 4 short of the right edge,
  // over the full height.
  return {rect.left + 20, rect.top, rect.right - 4, rect.bottom};
}

}  // namespace

void RunContrastChecks() {
  // The scheme the test set, as every program started since sees it.
  Check(GetSysColor(COLOR_WINDOWTEXT) == RGB(255, 255, 255) &&
            GetSysColor(COLOR_BTNTEXT) == RGB(255, 255, 255),
        "the scheme's text colours are white");
  HWND form = nullptr;
  PumpUntil(
      [&] {
        // Assigns form while it polls, so after the wait form holds the last lookup.
        return (form = FindWindowW(L"TindrelForm1", L"Tindrel")) != nullptr &&
               IsWindowVisible(form);
      },
      30);
  Check(form != nullptr, "tindrel.exe shows its window");
  if (!form) return;
  RedrawWindow(form, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The condition never holds, so this always waits the full second.
  PumpUntil([] { return false; }, 1);  // its painting, in its own process
  int captions = 0;
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Only Button-class children with one of these two style types are measured.
    const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
    wchar_t className[32] = L"";
    GetClassNameW(child, className, static_cast<int>(std::size(className)));
    if (std::wstring(className) != L"Button" || (type != BS_AUTOCHECKBOX && type != BS_GROUPBOX))
      continue;
    ++captions;
    const double contrast =
        StrongestContrast(ScreenPixels(CaptionOnScreen(child, type == BS_GROUPBOX)));
    Check(contrast >= 4.5, "\"" + Narrow(WindowText(child)) +
                               "\" reads on its background (contrast " + std::to_string(contrast) +
                               ")");
  }
  // Exactly six captions are expected; any other count fails, even if each caption read well.
  Check(captions == 6, "four checkboxes and two frames were looked at");
  // Posted rather than sent, so the probe does not wait for the window to close.
  PostMessageW(form, WM_CLOSE, 0, 0);
}

}  // namespace tindrel::probe
