/*
 * Carries the Form port onto the Form1Window widgets: each call finds its control by name through
 * window_ and reads or writes the matching Qt property. Check box values go both ways through the
 * kCheckStates table, and a caption is the window title, a group box title or a button text,
 * chosen by the widget's type. The window itself is matched by its object name before any control
 * lookup. pointer_ and customPointer_ are shared by SetPointer and LoadCustomPointer, so a cursor
 * loaded while the custom kind is chosen shows at once.
 */
#include "qt/qt_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include "common/runtime_error.h"
#include "qt/back_colour.h"
#include "qt/cursor_file.h"
#include "qt/notifications.h"
#include "qt/program_icon.h"
#include "qt/utf8_qstring.h"

namespace tindrel {

namespace {

// Value 2 is the grayed state.
constexpr std::pair<int16_t, Qt::CheckState> kCheckStates[] = {
    {0, Qt::Unchecked}, {1, Qt::Checked}, {2, Qt::PartiallyChecked}};

}  // namespace

void QtForm::Connect(Application& application) {
  ConnectNotifications(window_, timer1_, application);
}

// Reverse lookup in kCheckStates: PartiallyChecked gives 2, and a state the table lacks throws
// logic_error.
int16_t QtForm::Value(std::string_view checkBox) {
  const Qt::CheckState state = window_.CheckBox(checkBox).checkState();
  for (const auto& [value, checkState] : kCheckStates)
    if (checkState == state) return value;
  throw std::logic_error("unknown check state");
}

// A value outside the table, such as 3, matches no entry and throws InvalidPropertyValue with the
// box left as it was.
void QtForm::SetValue(std::string_view checkBox, int16_t value) {
  auto& box = window_.CheckBox(checkBox);
  for (const auto& [known, checkState] : kCheckStates) {
    if (known != value) continue;
    box.setCheckState(checkState);
    // Only a grayed box has the third state; the user's clicks take it back
    // to two.
    box.setTristate(checkState == Qt::PartiallyChecked);
    return;
  }
  throw InvalidPropertyValue();
}

std::string QtForm::Text(std::string_view field) {
  return window_.TextField(field).text().toStdString();
}

void QtForm::SetText(std::string_view field, std::string_view text) {
  auto& lineEdit = window_.TextField(field);
  const QString newText = ToQString(text);
  // Skipping an unchanged text keeps the cursor, selection and undo history, which setText would
  // reset.
  if (lineEdit.text() != newText) lineEdit.setText(newText);
}

void QtForm::SelectAllText(std::string_view field) { window_.TextField(field).selectAll(); }

void QtForm::SetFocus(std::string_view control) {
  window_.Control(control).setFocus(Qt::OtherFocusReason);
}

// The window is matched by its object name first, because it is not among the controls that
// Control looks up; any widget that is neither a group box nor a button throws.
std::string QtForm::Caption(std::string_view control) {
  if (control == window_.objectName().toStdString()) return window_.windowTitle().toStdString();
  QWidget& widget = window_.Control(control);
  if (auto* frame = qobject_cast<QGroupBox*>(&widget)) return frame->title().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text().toStdString();
  throw std::logic_error("no caption on " + std::string(control));
}

void QtForm::SetCaption(std::string_view control, std::string_view caption) {
  if (control == window_.objectName().toStdString())
    return window_.setWindowTitle(ToQString(caption));
  QWidget& widget = window_.Control(control);
  if (auto* frame = qobject_cast<QGroupBox*>(&widget)) return frame->setTitle(ToQString(caption));
  if (auto* button = qobject_cast<QAbstractButton*>(&widget))
    return button->setText(ToQString(caption));
  throw std::logic_error("no caption on " + std::string(control));
}

// The window, matched by its own name, can be filled as well as any named control.
void QtForm::SetBackColor(std::string_view control, uint32_t colour) {
  QWidget& widget =
      control == window_.objectName().toStdString() ? window_ : window_.Control(control);
  FillBackground(widget, ColourOf(colour));
}

// The native window is made here if it is not there yet; its X11 window id
// fits in 32 bits.
int32_t QtForm::WindowHandle() { return static_cast<int32_t>(window_.winId()); }

void QtForm::SetProgramIcon() { GiveProgramIcon(window_); }

void QtForm::SetPointer(PointerKind kind) {
  // Stored before the cursor changes, so Pointer reports Custom even while no picture is loaded.
  pointer_ = kind;
  switch (kind) {
    case PointerKind::Default: return window_.setCursor(Qt::ArrowCursor);
    case PointerKind::Hourglass: return window_.setCursor(Qt::WaitCursor);
    case PointerKind::Custom:
      // With no picture loaded the custom kind shows the ordinary arrow.
      return window_.setCursor(customPointer_.value_or(QCursor(Qt::ArrowCursor)));
  }
}

void QtForm::LoadCustomPointer(const std::filesystem::path& cursorFile) {
  // If LoadCursorFile throws, the assignment never happens and the previous picture stays.
  customPointer_ = LoadCursorFile(cursorFile);
  // Under another kind, the new picture waits until SetPointer(PointerKind::Custom) is called.
  if (pointer_ == PointerKind::Custom) SetPointer(pointer_);
}

}  // namespace tindrel
