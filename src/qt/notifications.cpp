#include "qt/notifications.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "qt/mouse_move_filter.h"
#include "window/form_design.h"

namespace tindrel {

namespace {

using Handler = void (Application::*)();

constexpr std::pair<std::string_view, Handler> kButtonClicks[] = {
    {"PushButton1", &Application::PushButton1_Click},
    {"PushButton2", &Application::PushButton2_Click},
    {"PushButton3", &Application::PushButton3_Click},
};

Handler ClickHandlerOf(std::string_view button) {
  for (const auto& [name, handler] : kButtonClicks)
    if (name == button) return handler;
  throw std::logic_error("no click handler for " + std::string(button));
}

void ConnectControl(const ControlDesign& design, Form1Window& window, Application& application) {
  const std::string name(design.name);
  switch (design.kind) {
    case ControlKind::CheckBox:
      QObject::connect(&window.CheckBox(name), &QCheckBox::stateChanged,
                       [&application, name] { application.CheckBox_Click(name); });
      return;
    case ControlKind::TextField:
      QObject::connect(&window.TextField(name), &QLineEdit::textChanged,
                       [&application, name] { application.TextField_Change(name); });
      return;
    case ControlKind::PushButton:
      QObject::connect(&window.PushButton(name), &QPushButton::clicked,
                       [&application, handler = ClickHandlerOf(name)] { (application.*handler)(); });
      new MouseMoveFilter(window.PushButton(name),
                          [&application] { application.PushButton_MouseMove(); });
      return;
    case ControlKind::Frame:
      new MouseMoveFilter(window.Frame(name), [&application] { application.Background_MouseMove(); });
      return;
  }
}

// A field loses the focus only to another control of this window: a message
// box or another window taking it leaves the field's check alone, so a
// refused field's box never starts the check of the field it interrupted.
void ConnectLostFocus(Form1Window& window, Application& application) {
  QObject::connect(qApp, &QApplication::focusChanged, &window,
                   [&window, &application](QWidget* old, QWidget* now) {
                     if (old == nullptr || now == nullptr || now->window() != &window) return;
                     const auto name = window.NameOf(old);
                     if (name && qobject_cast<QLineEdit*>(old))
                       application.TextField_LostFocus(*name);
                   });
}

}  // namespace

void ConnectNotifications(Form1Window& window, Timer1& timer1, Application& application) {
  for (const ControlDesign& design : Form1Controls())
    ConnectControl(design, window, application);
  new MouseMoveFilter(window, [&application] { application.Background_MouseMove(); });
  ConnectLostFocus(window, application);
  timer1.SetHandler([&application] { application.Timer1_Timer(); });
}

}  // namespace tindrel
