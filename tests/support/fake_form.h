#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "ports/form.h"

namespace tindrel::testing {

// The main window in memory, laid out from the design data: checkboxes
// clear, fields empty, captions as designed, Timer1 at interval 0 and
// enabled. Clicks and changes are raised as a real window raises them.
class FakeForm : public Form {
 public:
  FakeForm();

  int16_t Value(std::string_view checkBox) override;
  void SetValue(std::string_view checkBox, int16_t value) override;
  std::string Text(std::string_view field) override;
  void SetText(std::string_view field, std::string_view text) override;
  void SelectAllText(std::string_view field) override { selectedField = field; }
  void SetFocus(std::string_view control) override { focus = control; }
  std::string Caption(std::string_view control) override;
  void SetCaption(std::string_view control, std::string_view caption) override;
  int32_t TimerInterval() override { return timerInterval; }
  bool TimerEnabled() override { return timerEnabled; }
  void SetTimerInterval(int32_t milliseconds) override;
  void SetTimerEnabled(bool enabled) override;
  void SetBackColor(std::string_view control, uint32_t colour) override;
  int32_t WindowHandle() override { return kWindowHandle; }
  void SetProgramIcon() override;
  PointerKind Pointer() override { return pointer; }
  void SetPointer(PointerKind kind) override { pointer = kind; }
  void LoadCustomPointer(const std::filesystem::path& cursorFile) override;

  static constexpr int32_t kWindowHandle = 0x2A0B5E;
  static constexpr std::string_view kTimer = "Timer1";
  static constexpr std::string_view kWindow = "Form1";

  // Makes one call fail from now on: the named call (the method's name) on
  // the control (kTimer for the timer's setters, kWindow for the icon and
  // the pointer)
  // throws "Invalid property value" before it changes anything.
  void FailOn(std::string_view call, std::string_view control);

  bool TimerArmed() const { return timerEnabled && timerInterval > 0; }

  // Notifications, as the window raises them on a change of value or text.
  std::function<void(std::string_view)> onClick;
  std::function<void(std::string_view)> onChange;
  // Throws for a control that refuses the colour.
  std::function<void(std::string_view)> setBackColor;
  // Throws for a file that is not a valid cursor; records the picture.
  std::function<void(const std::filesystem::path&)> loadPointer;
  // Runs first in each call that reads or sets a control, with the call's
  // name and the control; a failure it throws is the call's.
  std::function<void(std::string_view call, std::string_view control)> fault;

  std::map<std::string, int16_t, std::less<>> values;
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::string, std::less<>> captions;
  // The window's and every frame's, checkbox's and button's, as designed.
  std::map<std::string, uint32_t, std::less<>> backColors;
  int32_t timerInterval = 0;
  bool timerEnabled = true;
  bool iconSet = false;
  PointerKind pointer = PointerKind::Default;
  std::filesystem::path customPointer;
  std::string focus;
  std::string selectedField;

 private:
  void Call(std::string_view call, std::string_view control);
};

}  // namespace tindrel::testing
