#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>

#include "qt/form1_window.h"

namespace tindrel {

// While the focus is in one of the fields below the client area, a tooltip
// where the field lies, just below the window, shows the field's name and
// its text: a keyboard user sees where the focus went and what a refused
// entry holds. It goes where the window goes. Qt's own tooltip would hide
// at every key.
class UnseenFieldHint : public QObject {
 public:
  explicit UnseenFieldHint(Form1Window& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const QLineEdit& field);
  void Place();

  Form1Window& window_;
  QLabel hint_;
  const QLineEdit* shownFor_ = nullptr;
};

}  // namespace tindrel
