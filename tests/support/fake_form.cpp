/*
 * Each accessor first passes through Call, so an installed fault throws before anything changes.
 * Find then throws logic_error for any control that the constructor did not seed. SetValue and
 * SetText raise onClick or onChange only on a real change. SetBackColor and LoadCustomPointer let
 * their hooks throw before the new value is stored.
 */
#include "fake_form.h"

#include <stdexcept>

#include "common/runtime_error.h"
#include "window/form_design.h"

namespace tindrel::testing {

// Text fields get no back colour entry, so SetBackColor on a text field throws logic_error.
// Checkboxes start at 0 and fields start empty.
FakeForm::FakeForm() {
  captions["Form1"] = std::string(Form1Design().caption);
  backColors["Form1"] = Form1Design().background;
  for (const auto& control : Form1Controls()) {
    const std::string name(control.name);
    captions[name] = std::string(control.caption);
    if (control.kind != ControlKind::TextField) backColors[name] = Form1Design().background;
    if (control.kind == ControlKind::CheckBox) values[name] = 0;
    if (control.kind == ControlKind::TextField) texts[name] = "";
  }
}

namespace {
// The maps use std::less<>, so find accepts the string_view without building a string.
template <typename Map>
auto& Find(Map& map, std::string_view name) {
  const auto found = map.find(name);
  if (found == map.end()) throw std::logic_error("no such control: " + std::string(name));
  return found->second;
}
}  // namespace

// A later FailOn replaces the earlier one. The views are copied because the lambda outlives its
// arguments.
void FakeForm::FailOn(std::string_view call, std::string_view control) {
  fault = [call = std::string(call), control = std::string(control)](std::string_view made,
                                                                     std::string_view on) {
    if (made == call && on == control) throw InvalidPropertyValue();
  };
}

void FakeForm::Call(std::string_view call, std::string_view control) {
  if (fault) fault(call, control);
}

int16_t FakeForm::Value(std::string_view checkBox) {
  Call("Value", checkBox);
  return Find(values, checkBox);
}

void FakeForm::SetValue(std::string_view checkBox, int16_t value) {
  Call("SetValue", checkBox);
  auto& current = Find(values, checkBox);
  // The range check comes after the lookup, so an unknown name throws logic_error first. A value
  // of 3 throws and leaves the stored value as it was.
  if (value < 0 || value > 2) throw InvalidPropertyValue();
  // Setting the same value twice stores it once and raises one click.
  if (current == value) return;
  current = value;
  if (onClick) onClick(checkBox);
}

std::string FakeForm::Text(std::string_view field) {
  Call("Text", field);
  return Find(texts, field);
}

void FakeForm::SetText(std::string_view field, std::string_view text) {
  Call("SetText", field);
  auto& current = Find(texts, field);
  if (current == text) return;
  current = text;
  if (onChange) onChange(field);
}

std::string FakeForm::Caption(std::string_view control) {
  Call("Caption", control);
  return Find(captions, control);
}

void FakeForm::SetCaption(std::string_view control, std::string_view caption) {
  Call("SetCaption", control);
  Find(captions, control) = caption;
}

void FakeForm::SetTimerInterval(int32_t milliseconds) {
  Call("SetTimerInterval", kTimer);
  timerInterval = milliseconds;
}

void FakeForm::SetTimerEnabled(bool enabled) {
  Call("SetTimerEnabled", kTimer);
  timerEnabled = enabled;
}

void FakeForm::SetProgramIcon() {
  Call("SetProgramIcon", kWindow);
  iconSet = true;
}

void FakeForm::SetBackColor(std::string_view control, uint32_t colour) {
  Call("SetBackColor", control);
  auto& current = Find(backColors, control);
  // Values above 0xFFFFFF are refused unless they equal kButtonFaceColour. The hook runs before
  // the store, so a throwing hook leaves the old colour.
  if (colour > 0xFFFFFF && colour != kButtonFaceColour) throw InvalidPropertyValue();
  if (setBackColor) setBackColor(control);
  current = colour;
}

void FakeForm::LoadCustomPointer(const std::filesystem::path& cursorFile) {
  Call("LoadCustomPointer", kWindow);
  // A hook that throws leaves customPointer as it was.
  if (loadPointer) loadPointer(cursorFile);
  customPointer = cursorFile;
}

}  // namespace tindrel::testing
