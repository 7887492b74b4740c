#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ports/form.h"

namespace tindrel {

// The main window's design: every front end builds its widgets from this.
// Positions and sizes are in twips (1440 per inch); a control inside a
// frame is placed relative to the frame's top-left corner.

// The controls the handlers name, and the start/stop button's two captions.
inline constexpr std::string_view kHelpButton = "PushButton1";
inline constexpr std::string_view kStartStopButton = "PushButton2";
inline constexpr std::string_view kReturnOptionHelpButton = "PushButton3";
inline constexpr std::string_view kReturnOptionBox = "Check4";
inline constexpr std::string_view kStartCaption = "Start Blinking";

// Each lock's controls: its check box and pause field, and below the client
// area its blink interval field and the rate field that is its reciprocal.
inline constexpr std::string_view kCapsCheckBox = "Check1";
inline constexpr std::string_view kNumCheckBox = "Check2";
inline constexpr std::string_view kScrollCheckBox = "Check3";
inline constexpr std::string_view kCapsPauseField = "Text21";
inline constexpr std::string_view kNumPauseField = "Text22";
inline constexpr std::string_view kScrollPauseField = "Text23";
inline constexpr std::string_view kCapsIntervalField = "Text1";
inline constexpr std::string_view kNumIntervalField = "Text2";
inline constexpr std::string_view kScrollIntervalField = "Text3";
inline constexpr std::string_view kCapsRateField = "Text11";
inline constexpr std::string_view kNumRateField = "Text12";
inline constexpr std::string_view kScrollRateField = "Text13";
inline constexpr std::string_view kStopCaption = "Stop Blinking";

enum class ControlKind { PushButton, Frame, CheckBox, TextField };

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

struct ControlDesign {
  std::string_view name;
  ControlKind kind;
  std::string_view container;  // kFormName or a frame's name
  std::string_view caption;
  int left;
  int top;
  int width;
  int height;
  int tabIndex;
};

struct FontDesign {
  std::string_view family;
  double points;
  int weight;
  int charset;
};

struct WindowDesign {
  std::string_view name;
  std::string_view caption;
  int clientWidth;
  int clientHeight;
  uint32_t background;    // 0xRRGGBB
  FontDesign font;        // the window, frames, checkboxes and fields
  FontDesign buttonFont;  // the push buttons
};

const WindowDesign& Form1Design();

// In the designed order: the visible controls from top to bottom, then the
// six fields that lie below the client area.
std::span<const ControlDesign> Form1Controls();

// The control's place relative to the window's client area: a frame's
// controls are offset by the frame's place.
TwipsRect ClientRect(const ControlDesign& control);

}  // namespace tindrel
