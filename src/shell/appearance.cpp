#include "shell/appearance.h"

namespace tindrel {

std::filesystem::path SkinFilePath(const std::filesystem::path& programFolder) {
  return programFolder / "x" / "o.cjs";
}

void ApplySkin(const std::filesystem::path& programFolder, FileSystem& files) {
  if (!files.IsOrdinaryFile(SkinFilePath(programFolder))) return;
}

namespace {
void SetPointerUnlessBusy(Form& form, PointerKind kind) {
  if (form.Pointer() == PointerKind::Hourglass) return;
  form.SetPointer(kind);
}
}  // namespace

void PushButton_MouseMove(Form& form) { SetPointerUnlessBusy(form, PointerKind::Custom); }
void Background_MouseMove(Form& form) { SetPointerUnlessBusy(form, PointerKind::Default); }

}  // namespace tindrel
