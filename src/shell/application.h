#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "window/blinker.h"
#include "blink/cooperative_wait.h"
#include "blink/lock_keys.h"
#include "common/number_text.h"
#include "ports/ansi_code_page.h"
#include "ports/clock.h"
#include "ports/event_pump.h"
#include "ports/file_system.h"
#include "ports/form.h"
#include "ports/keyboard.h"
#include "ports/message_boxes.h"
#include "ports/settings_store.h"
#include "ports/skin_framework.h"
#include "shell/optional_files.h"
#include "window/field_validation.h"
#include "window/settings.h"

namespace tindrel {

// What a front end hands the program: its backends and the user's locale.
struct Platform {
  Keyboard& keyboard;
  Clock& clock;
  EventPump& pump;
  Form& form;
  SkinFramework& skin;
  MessageBoxes& boxes;
  SettingsStore& store;
  FileSystem& files;
  const AnsiCodePage& codePage;
  std::string decimalSeparator;
  std::filesystem::path programFolder;  // the folder that holds the executable
  // The user's folder for the optional files, looked up after the program
  // folder; empty for none.
  std::filesystem::path dataFolder;
};

// The main window's handlers. A front end builds the window from the
// design data, calls Form_Load once before showing it, and from then on
// only translates the window's events into the calls under "Events"; which
// handler an event raises, and what a handler's failure becomes, is
// decided here, the same for every front end.
class Application {
 public:
  explicit Application(const Platform& platform);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Events, by the designed name of the control they happen to. A failure
  // that escapes the handler an event raises is shown in one box, and the
  // window goes on.
  // A click, or a checkbox's value changed (by the user or the program).
  void Click(std::string_view control);
  void Change(std::string_view textField);
  // The focus moved from the field to another control of the window.
  void LostFocus(std::string_view textField);
  // The pointer moved over the control itself, or over the window's own
  // background (Form1).
  void MouseMove(std::string_view over);
  // Timer1 fell due. Ticks never nest: one that falls due while the cycle
  // still runs (inside one of its pauses) is dropped.
  void Tick();
  // The user closes the window; the front end ends the program after it.
  void Close();

  void Form_Load();
  void Timer1_Timer() { blinker_.Timer1_Timer(); }
  void PushButton1_Click();
  void PushButton2_Click() { blinker_.PushButton2_Click(); }
  void PushButton3_Click();
  void CheckBox_Click(std::string_view checkBox) { settings_.CheckBox_Click(checkBox); }
  void TextField_Change(std::string_view field) { settings_.TextField_Change(field); }
  void TextField_LostFocus(std::string_view field) { validation_.TextField_LostFocus(field); }
  void PushButton_MouseMove();
  void Background_MouseMove();

 private:
  // Runs an event's handler; a failure it does not trap itself is shown
  // in a box, and the program goes on.
  template <typename Handler>
  void RunShowingFailure(const Handler& handler);

  Platform platform_;
  OptionalFiles optionalFiles_;
  NumberText numbers_;
  LockKeys keys_;
  CooperativeWait wait_;
  Blinker blinker_;
  Settings settings_;
  FieldValidation validation_;
  bool ticking_ = false;
};

}  // namespace tindrel
