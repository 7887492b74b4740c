#include "shell/appearance.h"

#include "window/form_design.h"

namespace tindrel {

namespace {

// The skin file x/o.cjs of the program folder.
std::filesystem::path SkinFilePath(const std::filesystem::path& programFolder) {
  return programFolder / "x" / "o.cjs";
}

// Only these kinds take the window's colour; fields and buttons keep theirs.
bool TakesTheWindowColour(ControlKind kind) {
  return kind == ControlKind::CheckBox || kind == ControlKind::Frame;
}

void SetPointerUnlessBusy(Form& form, PointerKind kind) {
  if (form.Pointer() == PointerKind::Hourglass) return;
  form.SetPointer(kind);
}

}  // namespace

void ApplySkin(const std::filesystem::path& programFolder, FileSystem& files, Form& form,
               SkinFramework& skin) {
  const std::filesystem::path skinFile = SkinFilePath(programFolder);
  if (!files.IsOrdinaryFile(skinFile)) return;
  form.SetBackColor(Form1Design().name, kButtonFaceColour);
  for (const ControlDesign& control : Form1Controls())
    if (TakesTheWindowColour(control.kind)) form.SetBackColor(control.name, kButtonFaceColour);
  skin.LoadSkin(skinFile, "");
  skin.SetOptionFlags(skin.OptionFlags() | kSkinAllWindows);
  skin.SetSkinWindowFrame(true);
  skin.SetSkinSystemColours(true);
  skin.ApplyToWindow(form.WindowHandle());
}

void PushButton_MouseMove(Form& form) { SetPointerUnlessBusy(form, PointerKind::Custom); }
void Background_MouseMove(Form& form) { SetPointerUnlessBusy(form, PointerKind::Default); }

}  // namespace tindrel
