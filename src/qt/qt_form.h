/*
 * Declares QtForm, which owns its Form1Window and Timer1 by value and answers the Form port
 * through them. The timer calls forward straight to timer1_. The pointer calls keep the chosen
 * kind in pointer_ and any loaded picture in customPointer_. Window() hands the widget to
 * start-up, which shows it, owns message boxes with it and brings it forward.
 */
#pragma once

#include <QCursor>
#include <optional>

#include "ports/form.h"
#include "qt/form1_window.h"
#include "qt/timer1.h"

namespace tindrel {

class Application;

// The main window as the program logic sees it, on Qt widgets.
class QtForm : public Form {
 public:
  QtForm() = default;
  // Copying is deleted because the window and the timer hold Qt objects, which cannot be copied.
  QtForm(const QtForm&) = delete;
  QtForm& operator=(const QtForm&) = delete;

  // Sends the window's notifications to the application's handlers from
  // now on.
  void Connect(Application& application);
  Form1Window& Window() { return window_; }

  int16_t Value(std::string_view checkBox) override;
  void SetValue(std::string_view checkBox, int16_t value) override;
  std::string Text(std::string_view field) override;
  void SetText(std::string_view field, std::string_view text) override;
  void SelectAllText(std::string_view field) override;
  void SetFocus(std::string_view control) override;
  std::string Caption(std::string_view control) override;
  void SetCaption(std::string_view control, std::string_view caption) override;
  int32_t TimerInterval() override { return timer1_.Interval(); }
  bool TimerEnabled() override { return timer1_.Enabled(); }
  void SetTimerInterval(int32_t milliseconds) override { timer1_.SetInterval(milliseconds); }
  void SetTimerEnabled(bool enabled) override { timer1_.SetEnabled(enabled); }
  void SetBackColor(std::string_view control, uint32_t colour) override;
  int32_t WindowHandle() override;
  void SetProgramIcon() override;
  PointerKind Pointer() override { return pointer_; }
  void SetPointer(PointerKind kind) override;
  void LoadCustomPointer(const std::filesystem::path& cursorFile) override;

 private:
  Form1Window window_;
  Timer1 timer1_;
  // The kind last set, which may be Custom while no picture is loaded.
  PointerKind pointer_ = PointerKind::Default;
  // Empty until LoadCustomPointer succeeds.
  std::optional<QCursor> customPointer_;
};

}  // namespace tindrel
