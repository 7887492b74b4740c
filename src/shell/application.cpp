#include "shell/application.h"

#include "common/error_trap.h"
#include "shell/app_title.h"
#include "shell/appearance.h"
#include "shell/sample_inventory.h"
#include "window/help_messages.h"

namespace tindrel {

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
  ErrorTrap trap(platform_.boxes, "Form_Load");

  trap.Run(kApplySkin, [&] { ApplySkin(optionalFiles_, files, form, platform_.skin); });
  std::optional<std::filesystem::path> cursorFile;
  if (trap.NotFalse(kCursorFileTest, [&] {
        cursorFile = optionalFiles_.Find(kCursorFileName,
                                         [&](const auto& path) { return IsCursorFile(files, path); });
        return cursorFile.has_value();
      }))
    trap.Run(kLoadCursor, [&] {
      form.LoadCustomPointer(cursorFile.value_or(optionalFiles_.InProgramFolder(kCursorFileName)));
    });
  if (trap.NotFalse(kSampleInventory, [&] { return settings_.Get(kSnapshotKey, "").empty(); }))
    trap.Run(kSampleInventory, [&] {
      RecordSampleInventory(optionalFiles_, files, platform_.codePage, platform_.pump, settings_);
    });
  trap.Run(kCaptionIconAndTitle, [&] { form.SetCaption("Form1", kProductTitle); });
  trap.Run(kCaptionIconAndTitle, [&] { form.SetProgramIcon(); });
  trap.Run(kCaptionIconAndTitle, [&] { SetAppTitle(platform_.boxes); });
  settings_.Load(trap);
}

void Application::PushButton1_Click() { tindrel::PushButton1_Click(platform_.boxes); }
void Application::PushButton3_Click() { tindrel::PushButton3_Click(platform_.boxes); }
void Application::PushButton_MouseMove() { tindrel::PushButton_MouseMove(platform_.form); }
void Application::Background_MouseMove() { tindrel::Background_MouseMove(platform_.form); }

}  // namespace tindrel
