/*
 * Builds the designed window from the Form1Design and Form1Controls tables: each control is made
 * by kind, named, parented to the window or to its frame, and placed by twips converted at the
 * screen's DPI. The built controls are then looked up by name into one map of all controls and one
 * map per kind, and the accessors search these maps. The constructor's order matters, because
 * lookup, style, tab order, accessibility and the hint all work on controls that earlier steps
 * made and named.
 */
#include "qt/form1_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

#include "qt/accessibility.h"
#include "qt/back_colour.h"
#include "qt/form1_style.h"
#include "qt/grayable_check_box.h"
#include "qt/keyboard_push_button.h"
#include "qt/unseen_field_hint.h"
#include "window/twips.h"
#include "qt/utf8_qstring.h"
#include "window/form_design.h"

namespace tindrel {

namespace {

QFont DesignedFont(const FontDesign& design) {
  QFont font(ToQString(design.family));
  font.setPointSizeF(design.points);
  font.setWeight(static_cast<QFont::Weight>(design.weight));
  return font;
}

// Finds the control of that name in the window and notes it among the
// controls of its kind, checking that it is of the class the kind is built
// from.
template <typename Widget>
Widget* Resolve(const QWidget& window, const ControlDesign& design,
                std::map<std::string, Widget*, std::less<>>& ofItsKind) {
  // findChild searches all descendants, so controls inside frames are found too; a missing name
  // and a widget of another class both give null from the cast, and so the logic_error.
  auto* control = qobject_cast<Widget*>(window.findChild<QWidget*>(ToQString(design.name)));
  if (control == nullptr)
    throw std::logic_error(std::string(kFormName) + " has no " + std::string(design.name) +
                           " of its designed kind");
  // The assignment notes the control in its kind's map and yields it for the map of all controls.
  return ofItsKind[std::string(design.name)] = control;
}

template <typename Widget>
Widget& Find(const std::map<std::string, Widget*, std::less<>>& controls, std::string_view name,
             std::string_view kind) {
  // The transparent std::less<> lets a string_view find a std::string key without building a
  // string.
  const auto found = controls.find(name);
  if (found == controls.end())
    throw std::logic_error(std::string(kFormName) + " has no " + std::string(kind) + " " +
                           std::string(name));
  return *found->second;
}

QWidget* MakeControl(const ControlDesign& design, const WindowDesign& window) {
  const QString caption = ToQString(design.caption);
  switch (design.kind) {
    case ControlKind::PushButton: {
      auto* button = new KeyboardPushButton(caption);
      button->setAutoDefault(false);
      button->setFont(DesignedFont(window.buttonFont));
      FillBackground(*button, ColourOf(window.background));
      return button;
    }
    case ControlKind::Frame: {
      auto* frame = new QGroupBox(caption);
      frame->setFocusPolicy(Qt::NoFocus);
      FillBackground(*frame, ColourOf(window.background));
      return frame;
    }
    case ControlKind::CheckBox: {
      auto* checkBox = new GrayableCheckBox(caption);
      FillBackground(*checkBox, ColourOf(window.background));
      // A checkbox has a pointer of its own: the window's never reaches it.
      checkBox->setCursor(Qt::ArrowCursor);
      return checkBox;
    }
    case ControlKind::TextField: {
      auto* field = new QLineEdit;
      // QLineEdit otherwise cuts its text at 32767 characters.
      field->setMaxLength(std::numeric_limits<int>::max());
      return field;
    }
  }
  // Reached only with a kind value outside the enumeration.
  throw std::logic_error("unknown control kind");
}

}  // namespace

Form1Window::Form1Window() {
  const WindowDesign& design = Form1Design();
  setObjectName(ToQString(design.name));
  setWindowTitle(ToQString(design.caption));
  // Fixed border: no maximize button, minimize and close present.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(DesignedFont(design.font));
  FillBackground(*this, ColourOf(design.background));
  // The client area is fixed: its width and height are in twips, converted at the logical DPI of
  // each axis.
  setFixedSize(TwipsToPixels(design.clientWidth, logicalDpiX()),
               TwipsToPixels(design.clientHeight, logicalDpiY()));
  BuildControls();
  ResolveControls();
  SetStyle();
  SetTabOrder();
  ShowFocusAlways();
  DescribeForScreenReaders(*this);
  new UnseenFieldHint(*this);
  CentreOnScreen();
}

void Form1Window::BuildControls() {
  for (const ControlDesign& design : Form1Controls()) {
    QWidget* control = MakeControl(design, Form1Design());
    control->setObjectName(ToQString(design.name));
    QWidget* container = this;
    // A frame is found by name among the controls already made, so it must come before its
    // contents in Form1Controls.
    if (design.container != Form1Design().name)
      container = findChild<QGroupBox*>(ToQString(design.container));
    control->setParent(container);
    // The six interval and rate fields lie below the client area: unseen,
    // yet ordinary members of the tab order.
    control->setGeometry(
        TwipsToPixels(design.left, logicalDpiX()), TwipsToPixels(design.top, logicalDpiY()),
        TwipsToPixels(design.width, logicalDpiX()), TwipsToPixels(design.height, logicalDpiY()));
  }
}

void Form1Window::ResolveControls() {
  for (const ControlDesign& design : Form1Controls())
    controls_[std::string(design.name)] = [&]() -> QWidget* {
      switch (design.kind) {
        case ControlKind::CheckBox: return Resolve(*this, design, checkBoxes_);
        case ControlKind::TextField: return Resolve(*this, design, textFields_);
        case ControlKind::PushButton: return Resolve(*this, design, pushButtons_);
        case ControlKind::Frame: return Resolve(*this, design, frames_);
      }
      throw std::logic_error("unknown control kind");
    }();
}

void Form1Window::SetStyle() {
  auto* style = new Form1Style;
  // Owned by the window, so it is deleted with it; setStyle does not take ownership of the style
  // it is given.
  style->setParent(this);
  setStyle(style);
  // A widget's style does not reach its children, so each control, including those inside frames,
  // is given it here.
  for (QWidget* control : findChildren<QWidget*>()) control->setStyle(style);
}

void Form1Window::SetTabOrder() {
  std::vector<const ControlDesign*> order;
  for (const ControlDesign& design : Form1Controls())
    if (design.kind != ControlKind::Frame) order.push_back(&design);
  std::sort(order.begin(), order.end(),
            [](const auto* left, const auto* right) { return left->tabIndex < right->tabIndex; });
  // Each control is linked after the one before it: with tab indexes 0, 1 and 2, the calls are
  // (0,1) and (1,2).
  for (size_t i = 1; i < order.size(); ++i)
    setTabOrder(&Control(order[i - 1]->name), &Control(order[i]->name));
}

void Form1Window::ShowFocusAlways() {
  // Styles draw the focus only after a Tab until told otherwise, and Qt
  // forgets it at each focus change that is not a Tab.
  setAttribute(Qt::WA_KeyboardFocusChange);
  connect(qApp, &QApplication::focusChanged, this,
          [this] { setAttribute(Qt::WA_KeyboardFocusChange); });
}

void Form1Window::CentreOnScreen() {
  const QRect available = screen()->availableGeometry();
  // Moves the window so that its centre meets the centre of the screen area that panels leave
  // free.
  move(available.center() - rect().center());
}

QWidget& Form1Window::Control(std::string_view name) const {
  return Find(controls_, name, "control");
}
QCheckBox& Form1Window::CheckBox(std::string_view name) const {
  return Find(checkBoxes_, name, "checkbox");
}
QLineEdit& Form1Window::TextField(std::string_view name) const {
  return Find(textFields_, name, "text field");
}
QPushButton& Form1Window::PushButton(std::string_view name) const {
  return Find(pushButtons_, name, "push button");
}
QGroupBox& Form1Window::Frame(std::string_view name) const { return Find(frames_, name, "frame"); }

std::optional<std::string_view> Form1Window::NameOf(const QWidget* control) const {
  // A linear search over every control; a widget not among them gives nullopt.
  for (const auto& [name, widget] : controls_)
    if (widget == control) return name;
  return std::nullopt;
}

// Closing ends the process at once with status 0: std::quick_exit runs only at_quick_exit
// handlers, with no static destructors or atexit handlers, and the event is never passed on.
void Form1Window::closeEvent(QCloseEvent*) { std::quick_exit(0); }

}  // namespace tindrel
