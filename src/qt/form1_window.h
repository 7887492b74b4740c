#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tindrel {

// The main window, laid out from the design data: every control by its
// designed name, at its designed place, in its tab order. Each control is
// looked up once, when the window is built, and checked against the kind
// the design gives it; a window that disagrees with its design throws
// std::logic_error then, not at some later call.
class Form1Window : public QWidget {
 public:
  Form1Window();

  // The control of that name, of that kind; a name the design lacks, or
  // one of another kind, is a fault of the program and throws
  // std::logic_error.
  QWidget& Control(std::string_view name) const;
  QCheckBox& CheckBox(std::string_view name) const;
  QLineEdit& TextField(std::string_view name) const;
  QPushButton& PushButton(std::string_view name) const;
  QGroupBox& Frame(std::string_view name) const;
  // The designed name of one of the window's controls.
  std::optional<std::string_view> NameOf(const QWidget* control) const;

 protected:
  // Closing ends the process, even inside a pause, once the application
  // has seen the close: no handler of the program runs afterwards, and
  // every setting is already stored.
  void closeEvent(QCloseEvent* event) override;

 private:
  template <typename Widget>
  using ByName = std::map<std::string, Widget*, std::less<>>;

  void BuildControls();
  void ResolveControls();
  void SetStyle();
  void SetTabOrder();
  void ShowFocusAlways();
  void CentreOnScreen();

  ByName<QWidget> controls_;
  ByName<QCheckBox> checkBoxes_;
  ByName<QLineEdit> textFields_;
  ByName<QPushButton> pushButtons_;
  ByName<QGroupBox> frames_;
};

}  // namespace tindrel
