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

// Tells the application before the window handles its close (and ends the
// program).
class CloseFilter : public QObject {
 public:
  CloseFilter(QWidget& window, Application& application)
      : QObject(&window), application_(application) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) application_.Close();
    return false;
  }

 private:
  Application& application_;
};

void ConnectControl(const ControlDesign& design, Form1Window& window, Application& application) {
  const std::string name(design.name);
  switch (design.kind) {
    case ControlKind::CheckBox:
      QObject::connect(&window.CheckBox(name), &QCheckBox::stateChanged,
                       [&application, name] { application.Click(name); });
      return;
    case ControlKind::TextField:
      QObject::connect(&window.TextField(name), &QLineEdit::textChanged,
                       [&application, name] { application.Change(name); });
      return;
    case ControlKind::PushButton:
      QObject::connect(&window.PushButton(name), &QPushButton::clicked,
                       [&application, name] { application.Click(name); });
      new MouseMoveFilter(window.PushButton(name),
                          [&application, name] { application.MouseMove(name); });
      return;
    case ControlKind::Frame:
      new MouseMoveFilter(window.Frame(name),
                          [&application, name] { application.MouseMove(name); });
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
                     if (name && qobject_cast<QLineEdit*>(old)) application.LostFocus(*name);
                   });
}

}  // namespace

void ConnectNotifications(Form1Window& window, Timer1& timer1, Application& application) {
  for (const ControlDesign& design : Form1Controls()) ConnectControl(design, window, application);
  const std::string form(Form1Design().name);
  new MouseMoveFilter(window, [&application, form] { application.MouseMove(form); });
  new CloseFilter(window, application);
  ConnectLostFocus(window, application);
  timer1.SetHandler([&application] { application.Tick(); });
}

}  // namespace tindrel
