#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tindrel {

// The colour value that stands for the button face of the platform's
// palette; every other colour value is 0xRRGGBB.
inline constexpr uint32_t kButtonFaceColour = 0x8000000F;

// Pointer kinds of the window.
enum class PointerKind : int16_t { Default = 0, Hourglass = 11, Custom = 99 };

// The window's designed name: the calls below take it for the window
// itself, and error reports name their handlers' module by it.
inline constexpr std::string_view kFormName = "Form1";

// The main window as the program logic sees it: its controls by their
// designed names. Front ends call the logic's handlers back for the
// notifications (clicks, changes, focus, timer ticks).
class Form {
 public:
  virtual ~Form() = default;

  // Checkbox value: 0 clear, 1 ticked, 2 grayed. SetValue refuses any other
  // value with "Invalid property value"; a change raises the click
  // notification.
  virtual int16_t Value(std::string_view checkBox) = 0;
  virtual void SetValue(std::string_view checkBox, int16_t value) = 0;

  // Text fields, UTF-8. SetText raises the change notification when the
  // text differs from what the field holds, and never the focus events.
  virtual std::string Text(std::string_view field) = 0;
  virtual void SetText(std::string_view field, std::string_view text) = 0;
  virtual void SelectAllText(std::string_view field) = 0;
  virtual void SetFocus(std::string_view control) = 0;

  // Captions of the window ("Form1"), the buttons, frames and checkboxes.
  virtual std::string Caption(std::string_view control) = 0;
  virtual void SetCaption(std::string_view control, std::string_view caption) = 0;

  // Timer1: interval in milliseconds and enabled flag. It ticks only with
  // both an interval above 0 and the flag on, and its ticks never nest.
  virtual int32_t TimerInterval() = 0;
  virtual bool TimerEnabled() = 0;
  virtual void SetTimerInterval(int32_t milliseconds) = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;

  // Background colour of the window ("Form1"), a frame or a checkbox:
  // 0xRRGGBB or kButtonFaceColour; any other value with bits above the
  // low 24 is refused with "Invalid property value".
  virtual void SetBackColor(std::string_view control, uint32_t colour) = 0;

  // The window's system handle, as the skin component takes it.
  virtual int32_t WindowHandle() = 0;

  // The program's own icon, replacing the designed one.
  virtual void SetProgramIcon() = 0;

  // The window's pointer. LoadCustomPointer fails with "Invalid picture" for
  // a file that is not a cursor and leaves the picture as it was.
  virtual PointerKind Pointer() = 0;
  virtual void SetPointer(PointerKind kind) = 0;
  virtual void LoadCustomPointer(const std::filesystem::path& cursorFile) = 0;
};

}  // namespace tindrel
