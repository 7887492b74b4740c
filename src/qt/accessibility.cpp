#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "qt/utf8_qstring.h"
#include "window/accessible_text.h"
#include "window/form_design.h"

namespace tindrel {

namespace {

// Qt offers a plain widget as a window; Form1 is a dialog.
QAccessibleInterface* Form1AsDialog(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->isWindow() || widget->objectName() != ToQString(Form1Design().name)) {
    return nullptr;
  }
  return new QAccessibleWidget(widget, QAccessible::Dialog);
}

}  // namespace

void DescribeForScreenReaders(Form1Window& window) {
  static const bool factoryInstalled = (QAccessible::installFactory(Form1AsDialog), true);
  (void)factoryInstalled;
  for (const ControlDesign& design : Form1Controls()) {
    if (const auto text = AccessibleTextOf(design.name)) {
      QWidget& control = window.Control(design.name);
      control.setAccessibleName(ToQString(text->name));
      control.setAccessibleDescription(ToQString(text->description));
    }
  }
}

}  // namespace tindrel
