#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tindrel {

// The main window, laid out from the design data: every control by its
// designed name, at its designed place, in its tab order.
class Form1Window : public QWidget {
 public:
  Form1Window();

  // The control of that name; a name the design lacks is a fault of the
  // program and throws std::logic_error.
  QWidget& Control(std::string_view name) const;
  template <typename Widget>
  Widget& ControlAs(std::string_view name) const {
    return *static_cast<Widget*>(&Control(name));
  }
  // The designed name of one of the window's controls.
  std::optional<std::string_view> NameOf(const QWidget* control) const;

 protected:
  // Closing ends the process at once, even inside a pause: no handler of
  // the program runs afterwards, and every setting is already stored.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void SetTabOrder();
  void CentreOnScreen();

  std::map<std::string, QWidget*, std::less<>> controls_;
};

}  // namespace tindrel
