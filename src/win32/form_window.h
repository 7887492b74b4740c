#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <vector>

#include "ports/form.h"
#include "win32/unseen_field_hint.h"
#include "window/form_design.h"

namespace tindrel {

class Application;

// The window class of Form1, by which another start of the program finds it.
inline constexpr wchar_t kFormWindowClass[] = L"TindrelForm1";

// Form1 as a Win32 window with intrinsic controls, built from the design
// data. Like every window of the program it lives until the process ends.
class FormWindow : public Form {
 public:
  // Creates the window and its controls, not yet shown.
  explicit FormWindow(HINSTANCE instance);
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return window_; }

  // From now on the window's events go to the application.
  void Attach(Application& application);

  // Shows the window and gives the focus to the first control in tab order.
  void Show();

  int16_t Value(std::string_view checkBox) override;
  void SetValue(std::string_view checkBox, int16_t value) override;
  std::string Text(std::string_view field) override;
  void SetText(std::string_view field, std::string_view text) override;
  void SelectAllText(std::string_view field) override;
  void SetFocus(std::string_view control) override;
  std::string Caption(std::string_view control) override;
  void SetCaption(std::string_view control, std::string_view caption) override;
  int32_t TimerInterval() override { return timerInterval_; }
  bool TimerEnabled() override { return timerEnabled_; }
  void SetTimerInterval(int32_t milliseconds) override;
  void SetTimerEnabled(bool enabled) override;
  void SetBackColor(std::string_view control, uint32_t colour) override;
  int32_t WindowHandle() override;
  void SetProgramIcon() override;
  PointerKind Pointer() override { return pointer_; }
  void SetPointer(PointerKind kind) override { pointer_ = kind; }
  void LoadCustomPointer(const std::filesystem::path& cursorFile) override;

 private:
  struct Control {
    const ControlDesign* design;
    HWND handle;
    WNDPROC classProcedure = nullptr;  // where its messages go but the ones answered here
  };

  // form_controls.cpp
  void CreateControls();
  void OrderByTabIndex();
  // form_accessibility.cpp
  void DescribeForScreenReaders();
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowHintIfUnseen(const Control& control);
  // form_window_proc.cpp
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(const Control& control, int code);
  void OnClick(const Control& control);
  bool OnSetCursor(HWND over, int hitTest, UINT mouseMessage);
  void OnTimer();
  void OnActivate(bool active);
  template <typename Handler>
  void Notify(Handler handler);

  const Control* FindById(int id) const;
  const Control* FindByHandle(HWND handle) const;
  const Control& Find(std::string_view name) const;
  const Control& Find(std::string_view name, ControlKind kind) const;
  HWND CaptionHolder(std::string_view control) const;
  void ArmTimer();
  HCURSOR PointerCursor() const;
  uint32_t BackColourOf(HWND window) const;
  HBRUSH BrushOf(uint32_t colourValue);

  static constexpr UINT_PTR kTimer1 = 1;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  int dotsPerInch_;
  // Colour values of the window and the controls given one since design.
  std::map<HWND, uint32_t> backColours_;
  std::map<uint32_t, HBRUSH> brushes_;  // kept until the process ends
  HFONT font_;
  HFONT buttonFont_;
  std::vector<Control> controls_;
  Application* application_ = nullptr;
  int32_t timerInterval_ = 0;  // as designed: no ticks until Start
  bool timerEnabled_ = true;
  bool settingText_ = false;
  PointerKind pointer_ = PointerKind::Default;
  HCURSOR customCursor_ = nullptr;
  HWND focusBeforeDeactivation_ = nullptr;
  std::optional<UnseenFieldHint> hint_;
};

}  // namespace tindrel
