/*
 * Builds Form1 and serves the Form interface on it. The constructor creates the fonts, registers
 * the class, creates the window (WindowProc records window_ on WM_NCCREATE), then creates the
 * controls, sets their tab order and hooks screen-reader answers, in that order. The accessors
 * look controls up by design name and check their kind, so an unknown name or a wrong kind throws
 * invalid_argument. Background colours are kept per window, with brushes cached per colour value.
 * Value and text setters raise the application's Click and Change events only when something
 * actually changes.
 */
#include "win32/form_window.h"

#include <objbase.h>

#include <stdexcept>

#include "common/runtime_error.h"
#include "shell/application.h"
#include "win32/ansi_path.h"
#include "win32/colour_value.h"
#include "win32/design_font.h"
#include "win32/resource_ids.h"
#include "win32/system_message.h"
#include "window/twips.h"
#include "win32/utf16.h"

namespace tindrel {

namespace {

// One style serves both creation and AdjustWindowRectEx, so the computed frame matches the real
// one.
constexpr DWORD kFixedSingleStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

int ScreenDotsPerInch() {
  const HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dotsPerInch;
}

// The window rectangle whose client area has the designed size, centred on
// the screen.
RECT CentredWindowRect(const WindowDesign& design, int dotsPerInch) {
  RECT rect{0, 0, TwipsToPixels(design.clientWidth, dotsPerInch),
            TwipsToPixels(design.clientHeight, dotsPerInch)};
  // The client rectangle is grown by the frame and caption, so the client area keeps the designed
  // size.
  AdjustWindowRectEx(&rect, kFixedSingleStyle, FALSE, 0);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // For example, a 1920-pixel-wide screen and a 400-pixel-wide window give left = 760.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return RECT{left, top, left + width, top + height};
}

std::string WindowText(HWND window) {
  // The extra character leaves room for the terminating null. The string is then cut to the count
  // actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf16ToUtf8(text);
}

HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  // Each icon is loaded at its own system size, so the large and small icons are not scaled from
  // one image.
  const auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TINDREL_PROGRAM_ICON),
                                                  IMAGE_ICON, GetSystemMetrics(widthMetric),
                                                  GetSystemMetrics(heightMetric), 0));
  if (!icon) throw RuntimeError(SystemMessage(GetLastError()));
  return icon;
}

}  // namespace

// The window procedure needs the fonts, the class brush and this pointer before the controls can
// be made. The subclassing and the hint need the controls and the window to exist.
FormWindow::FormWindow(HINSTANCE instance)
    : instance_(instance), dotsPerInch_(ScreenDotsPerInch()) {
  // Screen readers reach the accessible objects of the window through COM,
  // served by this thread while it pumps the window's messages.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const WindowDesign& design = Form1Design();
  font_ = CreateDesignFont(design.font, dotsPerInch_);
  buttonFont_ = CreateDesignFont(design.buttonFont, dotsPerInch_);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = BrushOf(design.background);
  windowClass.lpszClassName = kFormWindowClass;
  RegisterClassExW(&windowClass);

  const RECT rect = CentredWindowRect(design, dotsPerInch_);
  CreateWindowExW(0, kFormWindowClass, Utf8ToUtf16(design.caption).c_str(), kFixedSingleStyle,
                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                  nullptr, instance, this);
  // window_ is set only by WindowProc on WM_NCCREATE, so null means creation failed.
  if (!window_)
    throw std::runtime_error("cannot create the main window: " + SystemMessage(GetLastError()));
  CreateControls();
  OrderByTabIndex();
  DescribeForScreenReaders();
  hint_.emplace(window_, instance);
}

// Until this is called, Notify drops every event, and SetValue and SetText raise nothing.
void FormWindow::Attach(Application& application) { application_ = &application; }

void FormWindow::Show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  // After OrderByTabIndex, controls_ is in tab order; frames are passed over because a group box
  // takes no focus.
  for (const Control& control : controls_) {  // in tab order
    if (control.design->kind == ControlKind::Frame) continue;
    ::SetFocus(control.handle);
    break;
  }
}

int16_t FormWindow::Value(std::string_view checkBox) {
  // The check state comes back as BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE, which is 0, 1
  // or 2.
  return static_cast<int16_t>(
      SendMessageW(Find(checkBox, ControlKind::CheckBox).handle, BM_GETCHECK, 0, 0));
}

void FormWindow::SetValue(std::string_view checkBox, int16_t value) {
  const Control& control = Find(checkBox, ControlKind::CheckBox);
  // The name is looked up first, so an unknown box throws invalid_argument before a bad value
  // throws.
  if (value < BST_UNCHECKED || value > BST_INDETERMINATE) throw InvalidPropertyValue();
  if (value == Value(checkBox)) return;
  // Only a grayed box needs the third state; the user's clicks then take it
  // back to the two states (see OnClick).
  const LONG style = value == BST_INDETERMINATE ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
  // TRUE redraws the box in its new style before the state is set.
  SendMessageW(control.handle, BM_SETSTYLE, style, TRUE);
  SendMessageW(control.handle, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  // The application sees a Click for a change made here, as it would for a user's click.
  if (application_) application_->Click(checkBox);
}

std::string FormWindow::Text(std::string_view field) {
  return WindowText(Find(field, ControlKind::TextField).handle);
}

void FormWindow::SetText(std::string_view field, std::string_view text) {
  const Control& control = Find(field, ControlKind::TextField);
  // An unchanged text sets nothing and raises no Change.
  if (WindowText(control.handle) == text) return;
  // The edit control's own change notice is not relied on: it is raised
  // here exactly once.
  settingText_ = true;
  SetWindowTextW(control.handle, Utf8ToUtf16(text).c_str());
  settingText_ = false;
  if (application_) application_->Change(field);
}

void FormWindow::SelectAllText(std::string_view field) {
  // The range 0 to -1 selects the whole text.
  SendMessageW(Find(field, ControlKind::TextField).handle, EM_SETSEL, 0, -1);
}

void FormWindow::SetFocus(std::string_view control) { ::SetFocus(Find(control).handle); }

std::string FormWindow::Caption(std::string_view control) {
  return WindowText(CaptionHolder(control));
}

void FormWindow::SetCaption(std::string_view control, std::string_view caption) {
  SetWindowTextW(CaptionHolder(control), Utf8ToUtf16(caption).c_str());
}

void FormWindow::SetTimerInterval(int32_t milliseconds) {
  timerInterval_ = milliseconds;
  ArmTimer();
}

void FormWindow::SetTimerEnabled(bool enabled) {
  timerEnabled_ = enabled;
  ArmTimer();
}

// A zero or negative interval, or a disabled timer, stops the ticks. SetTimer with the same id
// replaces a running timer and restarts its countdown.
void FormWindow::ArmTimer() {
  if (timerEnabled_ && timerInterval_ > 0)
    SetTimer(window_, kTimer1, static_cast<UINT>(timerInterval_), nullptr);
  else
    KillTimer(window_, kTimer1);
}

void FormWindow::SetBackColor(std::string_view control, uint32_t colour) {
  const HWND target = CaptionHolder(control);
  // BrushOf validates the colour first, so an invalid value throws before backColours_ changes.
  const HBRUSH brush = BrushOf(colour);
  backColours_[target] = colour;
  // The window paints its background with its class brush; the controls
  // ask for theirs in WM_CTLCOLORSTATIC and WM_CTLCOLORBTN.
  if (target == window_)
    SetClassLongPtrW(window_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
  // TRUE erases the background, so the new brush or colour is painted at once.
  InvalidateRect(target, nullptr, TRUE);
}

uint32_t FormWindow::BackColourOf(HWND window) const {
  const auto found = backColours_.find(window);
  // A window never given a colour keeps the designed form background.
  return found == backColours_.end() ? Form1Design().background : found->second;
}

HBRUSH FormWindow::BrushOf(uint32_t colourValue) {
  const COLORREF colour = ColorRefOf(colourValue);
  // ColorRefOf runs before this lookup, so an invalid value throws without leaving a null entry in
  // the map. The button face uses the system's brush rather than a new one.
  auto& brush = brushes_[colourValue];
  if (!brush)
    brush = colourValue == kButtonFaceColour ? GetSysColorBrush(COLOR_BTNFACE)
                                             : CreateSolidBrush(colour);
  return brush;
}

// Handles are 32-bit values even in a 64-bit process.
int32_t FormWindow::WindowHandle() {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(window_));
}

void FormWindow::SetProgramIcon() {
  // Both icons are loaded before either is set, so a failure throws with the window's icons
  // unchanged.
  const HICON large = LoadProgramIcon(instance_, SM_CXICON, SM_CYICON);
  const HICON small = LoadProgramIcon(instance_, SM_CXSMICON, SM_CYSMICON);
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void FormWindow::LoadCustomPointer(const std::filesystem::path& cursorFile) {
  // The A function needs the path in the ANSI code page. On failure the previous custom cursor is
  // kept.
  const HCURSOR cursor = LoadCursorFromFileA(AnsiPath(cursorFile).c_str());
  if (!cursor) throw InvalidPicture();
  customCursor_ = cursor;
}

HCURSOR FormWindow::PointerCursor() const {
  if (pointer_ == PointerKind::Hourglass) return LoadCursorW(nullptr, IDC_WAIT);
  // Custom with no cursor loaded yet shows the arrow.
  if (pointer_ == PointerKind::Custom && customCursor_) return customCursor_;
  return LoadCursorW(nullptr, IDC_ARROW);
}

// A linear scan using the id each control was given at creation.
const FormWindow::Control* FormWindow::FindById(int id) const {
  for (const Control& control : controls_)
    if (GetDlgCtrlID(control.handle) == id) return &control;
  return nullptr;
}

const FormWindow::Control* FormWindow::FindByHandle(HWND handle) const {
  for (const Control& control : controls_)
    if (control.handle == handle) return &control;
  return nullptr;
}

const FormWindow::Control& FormWindow::Find(std::string_view name) const {
  for (const Control& control : controls_)
    if (control.design->name == name) return control;
  // An unknown name throws invalid_argument, naming the form and the control.
  throw std::invalid_argument(std::string(kFormName) + " has no control " + std::string(name));
}

const FormWindow::Control& FormWindow::Find(std::string_view name, ControlKind kind) const {
  const Control& control = Find(name);
  if (control.design->kind != kind)
    throw std::invalid_argument(std::string(name) + " is not a control of that kind");
  return control;
}

HWND FormWindow::CaptionHolder(std::string_view control) const {
  // The form's own name selects the main window, so its caption is the title bar and its
  // background the class brush.
  return control == Form1Design().name ? window_ : Find(control).handle;
}

}  // namespace tindrel
