/*
 * Binds the window's events to their handlers. The constructor wires the platform backends into
 * number text, lock keys, waiting, the blinker, settings and validation, which share one form and
 * one set of message boxes. Form_Load runs its start-up steps each under an error trap. Click,
 * Change, LostFocus, MouseMove, Tick and Close go through RunShowingFailure, so an escaping
 * exception ends only that event, with a box. Clicks and mouse moves are dispatched by the
 * control's designed name and its kind in the design data.
 */
#include "shell/application.h"

#include <optional>
#include <utility>

#include "common/error_trap.h"
#include "shell/app_title.h"
#include "shell/appearance.h"
#include "shell/sample_inventory.h"
#include "window/form_design.h"
#include "window/help_messages.h"
#include "window/report_lines.h"

namespace tindrel {

// Members are built in declaration order, which puts numbers_, keys_ and wait_ before the blinker,
// settings and validation that take them by reference; reordering the fields in the header would
// hand those an unbuilt member.
Application::Application(const Platform& platform)
    : platform_(platform),
      optionalFiles_(platform.programFolder, platform.dataFolder),
      numbers_(platform.decimalSeparator),
      keys_(platform.keyboard),
      wait_(platform.clock, platform.pump),
      blinker_(platform.form, keys_, wait_, platform.boxes, numbers_),
      settings_(platform.form, platform.store, platform.boxes, numbers_),
      validation_(platform.form, platform.boxes, numbers_) {}

void Application::Form_Load() {
  using namespace form_load_line;
  Form& form = platform_.form;
  FileSystem& files = platform_.files;
  ErrorTrap trap(platform_.boxes, kFormLoadHandler);

  trap.Run(kApplySkin, [&] { ApplySkin(optionalFiles_, files, form, platform_.skin); });
  std::optional<std::filesystem::path> cursorFile;
  if (trap.NotFalse(kCursorFileTest, [&] {
        // The lookup's result is kept so the load step uses the very path the test found, with the
        // program-folder path only as a fallback when it is empty.
        cursorFile = optionalFiles_.Find(
            kCursorFileName, [&](const auto& path) { return ExistsAndIsNoFolder(files, path); });
        return cursorFile.has_value();
      }))
    trap.Run(kLoadCursor, [&] {
      form.LoadCustomPointer(cursorFile.value_or(optionalFiles_.InProgramFolder(kCursorFileName)));
    });
  // The inventory is recorded only while the snapshot setting is empty, so once a non-empty
  // snapshot is stored, later starts skip the folder scan.
  if (trap.NotFalse(kSampleInventory, [&] { return settings_.Get(kSnapshotKey, "").empty(); }))
    trap.Run(kSampleInventory, [&] {
      RecordSampleInventory(optionalFiles_, files, platform_.codePage, platform_.pump, settings_);
    });
  trap.Run(kCaptionIconAndTitle, [&] { form.SetCaption(kFormName, kProductTitle); });
  trap.Run(kCaptionIconAndTitle, [&] { form.SetProgramIcon(); });
  trap.Run(kCaptionIconAndTitle, [&] { SetAppTitle(platform_.boxes); });
  settings_.Load(trap);
}

namespace {

using ClickHandler = void (Application::*)();

constexpr std::pair<std::string_view, ClickHandler> kButtonClicks[] = {
    {kHelpButton, &Application::PushButton1_Click},
    {kStartStopButton, &Application::PushButton2_Click},
    {kReturnOptionHelpButton, &Application::PushButton3_Click},
};

// An unknown name yields nullopt, which compares unequal to every kind, so events for it fall
// through every dispatch below.
std::optional<ControlKind> KindOf(std::string_view control) {
  for (const ControlDesign& design : Form1Controls())
    if (design.name == control) return design.kind;
  return std::nullopt;
}

}  // namespace

template <typename Handler>
void Application::RunShowingFailure(const Handler& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    // Only std::exception failures are caught; the box shows the exception's what() text with an
    // OK button and an exclamation icon.
    platform_.boxes.Show(failure.what(), std::nullopt, kMbOk | kMbIconExclamation);
  }
}

void Application::Click(std::string_view control) {
  RunShowingFailure([&] {
    // A checkbox goes to the settings by its name, a listed button to its member handler; a name
    // in neither does nothing.
    if (KindOf(control) == ControlKind::CheckBox) return CheckBox_Click(control);
    for (const auto& [button, handler] : kButtonClicks)
      if (button == control) return (this->*handler)();
  });
}

void Application::Change(std::string_view textField) {
  RunShowingFailure([&] { TextField_Change(textField); });
}

void Application::LostFocus(std::string_view textField) {
  RunShowingFailure([&] { TextField_LostFocus(textField); });
}

void Application::MouseMove(std::string_view over) {
  RunShowingFailure([&] {
    // The two tests are independent: the form itself or a frame gets the ordinary pointer, a push
    // button the hand.
    if (over == Form1Design().name || KindOf(over) == ControlKind::Frame) Background_MouseMove();
    if (KindOf(over) == ControlKind::PushButton) PushButton_MouseMove();
  });
}

void Application::Tick() {
  // Whatever the front end's timer does: a Stop and a Start inside a pause
  // restart it as a new timer, which would enter the cycle again.
  if (ticking_) return;
  ticking_ = true;
  // The guard clears ticking_ in its destructor, so even a failure that escapes RunShowingFailure
  // lets the next tick run.
  struct EndOfTick {
    bool& ticking;
    ~EndOfTick() { ticking = false; }
  } endOfTick{ticking_};
  RunShowingFailure([&] { Timer1_Timer(); });
}

void Application::Close() {
  RunShowingFailure([&] { blinker_.StopBeforeClose(); });
}

void Application::PushButton1_Click() { tindrel::PushButton1_Click(platform_.boxes); }
void Application::PushButton3_Click() { tindrel::PushButton3_Click(platform_.boxes); }
void Application::PushButton_MouseMove() { tindrel::PushButton_MouseMove(platform_.form); }
void Application::Background_MouseMove() { tindrel::Background_MouseMove(platform_.form); }

}  // namespace tindrel
