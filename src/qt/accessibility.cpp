#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "qt/unseen_field_accessible.h"
#include "qt/utf8_qstring.h"
#include "window/accessible_text.h"
#include "window/form_design.h"

namespace tindrel {

namespace {

// Qt offers a plain widget as a window; Form1 is a dialog. The fields
// below the client area are not showing.
QAccessibleInterface* Form1Accessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (widget->isWindow() && widget->objectName() == ToQString(Form1Design().name)) {
    return new QAccessibleWidget(widget, QAccessible::Dialog);
  }
  auto* field = qobject_cast<QLineEdit*>(widget);
  if (field != nullptr && IsUnseenField(field->objectName().toStdString()))
    return new UnseenFieldAccessible(*field);
  return nullptr;
}

// Qt may have made its own interface for an unseen field while the field
// was being built, before it had its name; that one goes, so that the next
// question gets the field's own.
void ForgetQtsOwnInterface(QLineEdit& field) {
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&field);
  if (made != nullptr && dynamic_cast<UnseenFieldAccessible*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace

void DescribeForScreenReaders(Form1Window& window) {
  static const bool factoryInstalled = (QAccessible::installFactory(Form1Accessible), true);
  (void)factoryInstalled;
  for (const ControlDesign& design : Form1Controls()) {
    if (const auto text = AccessibleTextOf(design.name)) {
      QWidget& control = window.Control(design.name);
      control.setAccessibleName(ToQString(text->name));
      control.setAccessibleDescription(ToQString(text->description));
    }
    if (IsUnseenField(design.name)) ForgetQtsOwnInterface(window.TextField(design.name));
  }
}

}  // namespace tindrel
