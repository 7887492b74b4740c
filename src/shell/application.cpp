#include "shell/application.h"

#include "common/error_trap.h"
#include "shell/app_title.h"
#include "shell/appearance.h"
#include "shell/sample_inventory.h"
#include "window/help_messages.h"

namespace tindrel {

Application::Application(const Platform& platform)
    : platform_(platform),
      numbers_(platform.decimalSeparator),
      keys_(platform.keyboard),
      wait_(platform.clock, platform.pump),
      blinker_(platform.form, keys_, wait_, platform.boxes, numbers_),
      settings_(platform.form, platform.store, platform.boxes, numbers_),
      validation_(platform.form, platform.boxes, numbers_) {}

void Application::Form_Load() {
  Form& form = platform_.form;
  const auto& folder = platform_.programFolder;
  const auto cursorFile = folder / kCursorFileName;
  ErrorTrap trap(platform_.boxes, "Form_Load");

  trap.Run(100, [&] { ApplySkin(folder, platform_.files, form, platform_.skin); });
  if (trap.NotFalse(102, [&] { return platform_.files.PathExists(cursorFile); }))
    trap.Run(104, [&] { form.LoadCustomPointer(cursorFile); });
  if (trap.NotFalse(108, [&] { return settings_.Get(kSnapshotKey, "").empty(); }))
    trap.Run(108, [&] {
      RecordSampleInventory(folder, platform_.files, platform_.codePage, platform_.pump, settings_);
    });
  trap.Run(128, [&] { form.SetCaption("Form1", kProductTitle); });
  trap.Run(128, [&] { form.SetProgramIcon(); });
  trap.Run(128, [&] { SetAppTitle(platform_.boxes); });
  settings_.Load(trap);
}

void Application::PushButton1_Click() { tindrel::PushButton1_Click(platform_.boxes); }
void Application::PushButton3_Click() { tindrel::PushButton3_Click(platform_.boxes); }
void Application::PushButton_MouseMove() { tindrel::PushButton_MouseMove(platform_.form); }
void Application::Background_MouseMove() { tindrel::Background_MouseMove(platform_.form); }

}  // namespace tindrel
