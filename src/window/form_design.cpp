/*
 * Holds Form1's fixed design: the window, and each control's kind, container, caption and place in
 * twips. It also turns a control's place into client-area coordinates. Controls in Frame1 or
 * Frame2 are placed relative to their frame, while those with kFormName as container lie directly
 * on the form.
 */
#include "window/form_design.h"

#include <array>

namespace tindrel {

namespace {

constexpr WindowDesign kForm1{
    kFormName, "Form1", 8040, 3840, 0xFFFFFF, {"Arial", 9.0, 700, 204}, {"Arial", 11.25, 700, 204},
};

constexpr auto kControls = [] {
  using enum ControlKind;
  // The last six rows, the interval and rate fields, sit on the form itself at tops from 4050
  // down. IsUnseenField compares these tops with the design's client height.
  return std::to_array<ControlDesign>({
      {kHelpButton, PushButton, kFormName, "Help", 120, 120, 7800, 405, 5},
      {"Frame1", Frame, kFormName, "Key Option", 120, 570, 7800, 1860, 6},
      {kCapsCheckBox, CheckBox, "Frame1", "Blink Caps Lock Pause:", 240, 300, 2355, 255, 0},
      {kCapsPauseField, TextField, "Frame1", "", 2760, 255, 4800, 345, 10},
      {kNumCheckBox, CheckBox, "Frame1", "Blink Num Lock Pause:", 240, 850, 2355, 255, 1},
      {kNumPauseField, TextField, "Frame1", "", 2760, 805, 4800, 345, 9},
      {kScrollCheckBox, CheckBox, "Frame1", "Blink Scroll Lock Pause:", 240, 1400, 2475, 255, 2},
      {kScrollPauseField, TextField, "Frame1", "", 2760, 1355, 4800, 345, 8},
      {"Frame2", Frame, kFormName, "Return Option", 120, 2490, 7800, 735, 7},
      {kReturnOptionBox, CheckBox, "Frame2", "Return to original state after 'Stop' is pressed",
       240, 300, 4275, 255, 3},
      {kReturnOptionHelpButton, PushButton, "Frame2", "?", 6960, 255, 600, 345, 17},
      {kStartStopButton, PushButton, kFormName, kStartCaption, 120, 3330, 7800, 405, 4},
      {kCapsIntervalField, TextField, kFormName, "", 240, 4050, 615, 345, 12},
      {kCapsRateField, TextField, kFormName, "", 960, 4050, 615, 345, 11},
      {kNumIntervalField, TextField, kFormName, "", 240, 4500, 615, 345, 14},
      {kNumRateField, TextField, kFormName, "", 960, 4500, 615, 345, 13},
      {kScrollIntervalField, TextField, kFormName, "", 240, 4950, 615, 345, 16},
      {kScrollRateField, TextField, kFormName, "", 960, 4935, 615, 345, 15},
  });
}();

}  // namespace

const WindowDesign& Form1Design() { return kForm1; }

std::span<const ControlDesign> Form1Controls() { return kControls; }

// Adds the offset of the frame named as the container: the Caps pause field, at (2760, 255) in
// Frame1 at (120, 570), lands at (2880, 825). A frame's own container is not added, so only one
// level of nesting is resolved, and controls on the form keep their place.
TwipsRect ClientRect(const ControlDesign& control) {
  TwipsRect rect{control.left, control.top, control.width, control.height};
  for (const ControlDesign& frame : kControls)
    if (frame.name == control.container) {
      rect.left += frame.left;
      rect.top += frame.top;
    }
  return rect;
}

}  // namespace tindrel
