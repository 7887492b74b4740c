/*
 * Gives the window its optional skin and its hover pointers. ApplySkin looks the skin file up
 * through the optional folders. It recolours the window, frames and checkboxes before the skin
 * component loads and applies the skin. The mouse-move handlers swap the pointer unless an
 * hourglass is showing.
 */
#include "shell/appearance.h"

#include "window/form_design.h"

namespace tindrel {

namespace {

// Only these kinds take the window's colour; fields and buttons keep theirs.
bool TakesTheWindowColour(ControlKind kind) {
  return kind == ControlKind::CheckBox || kind == ControlKind::Frame;
}

void SetPointerUnlessBusy(Form& form, PointerKind kind) {
  // A showing hourglass wins over hover feedback, so moving the mouse never hides it.
  if (form.Pointer() == PointerKind::Hourglass) return;
  form.SetPointer(kind);
}

}  // namespace

void ApplySkin(const OptionalFiles& folders, FileSystem& files, Form& form, SkinFramework& skin) {
  const auto skinFile = folders.Find(std::filesystem::path("x") / "o.cjs",
                                     [&](const auto& path) { return files.IsOrdinaryFile(path); });
  // Without the skin file nothing is recoloured and the skin component is never called.
  if (!skinFile) return;
  form.SetBackColor(Form1Design().name, kButtonFaceColour);
  for (const ControlDesign& control : Form1Controls())
    if (TakesTheWindowColour(control.kind)) form.SetBackColor(control.name, kButtonFaceColour);
  skin.LoadSkin(*skinFile);
  // Adds the all-windows flag to the skin's current options instead of replacing them.
  skin.SetOptionFlags(skin.OptionFlags() | kSkinAllWindows);
  skin.SetSkinWindowFrame(true);
  skin.SetSkinSystemColours(true);
  skin.ApplyToWindow(form.WindowHandle());
}

bool ExistsAndIsNoFolder(FileSystem& files, const std::filesystem::path& path) {
  return files.PathExists(path) && !files.IsFolder(path);
}

void PushButton_MouseMove(Form& form) { SetPointerUnlessBusy(form, PointerKind::Custom); }
void Background_MouseMove(Form& form) { SetPointerUnlessBusy(form, PointerKind::Default); }

}  // namespace tindrel
