#include "qt/form1_window.h"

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

#include "qt/back_colour.h"
#include "qt/twips.h"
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

QWidget* MakeControl(const ControlDesign& design, const WindowDesign& window) {
  const QString caption = ToQString(design.caption);
  switch (design.kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(caption);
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
      auto* checkBox = new QCheckBox(caption);
      FillBackground(*checkBox, ColourOf(window.background));
      return checkBox;
    }
    case ControlKind::TextField: {
      auto* field = new QLineEdit;
      field->setMaxLength(std::numeric_limits<int>::max());
      return field;
    }
  }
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
  setFixedSize(TwipsToPixels(design.clientWidth, logicalDpiX()),
               TwipsToPixels(design.clientHeight, logicalDpiY()));
  BuildControls();
  SetTabOrder();
  CentreOnScreen();
}

void Form1Window::BuildControls() {
  for (const ControlDesign& design : Form1Controls()) {
    QWidget* control = MakeControl(design, Form1Design());
    control->setObjectName(ToQString(design.name));
    control->setParent(design.container == Form1Design().name ? this : &Control(design.container));
    // The six interval and rate fields lie below the client area: unseen,
    // yet ordinary members of the tab order.
    control->setGeometry(TwipsToPixels(design.left, logicalDpiX()),
                         TwipsToPixels(design.top, logicalDpiY()),
                         TwipsToPixels(design.width, logicalDpiX()),
                         TwipsToPixels(design.height, logicalDpiY()));
    controls_.emplace(design.name, control);
  }
}

void Form1Window::SetTabOrder() {
  std::vector<const ControlDesign*> order;
  for (const ControlDesign& design : Form1Controls())
    if (design.kind != ControlKind::Frame) order.push_back(&design);
  std::sort(order.begin(), order.end(),
            [](const auto* left, const auto* right) { return left->tabIndex < right->tabIndex; });
  for (size_t i = 1; i < order.size(); ++i)
    setTabOrder(&Control(order[i - 1]->name), &Control(order[i]->name));
}

void Form1Window::CentreOnScreen() {
  const QRect available = screen()->availableGeometry();
  move(available.center() - rect().center());
}

QWidget& Form1Window::Control(std::string_view name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) throw std::logic_error("no control " + std::string(name));
  return *found->second;
}

std::optional<std::string_view> Form1Window::NameOf(const QWidget* control) const {
  for (const auto& [name, widget] : controls_)
    if (widget == control) return name;
  return std::nullopt;
}

void Form1Window::closeEvent(QCloseEvent*) { std::_Exit(0); }

}  // namespace tindrel
