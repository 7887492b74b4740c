/*
 * Each query and edit goes straight to the QLineEdit through Field(), with nothing cached, so
 * readers always see the field's current text and selection. Position queries answer as if nothing
 * is on screen. Every edit routes through replaceText, which sets the whole new text on the field.
 */
#include "qt/unseen_field_accessible.h"

namespace tindrel {

UnseenFieldAccessible::UnseenFieldAccessible(QLineEdit& field)
    : QAccessibleWidget(&field, QAccessible::EditableText) {}

QAccessible::State UnseenFieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.offscreen = true;
  // Both come from isReadOnly, so editable and readOnly always differ.
  state.editable = !Field().isReadOnly();
  state.readOnly = Field().isReadOnly();
  state.selectableText = true;
  return state;
}

QString UnseenFieldAccessible::text(QAccessible::Text kind) const {
  return kind == QAccessible::Value ? Field().text() : QAccessibleWidget::text(kind);
}

void* UnseenFieldAccessible::interface_cast(QAccessible::InterfaceType kind) {
  if (kind == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (kind == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(kind);
}

// A line edit has at most one selection: any index but 0, or no selected text, reports 0 to 0.
void UnseenFieldAccessible::selection(int index, int* start, int* end) const {
  *start = *end = 0;
  if (index != 0 || !Field().hasSelectedText()) return;
  *start = Field().selectionStart();
  *end = Field().selectionEnd();
}

int UnseenFieldAccessible::selectionCount() const { return Field().hasSelectedText() ? 1 : 0; }

// Adding replaces the one selection there can be.
void UnseenFieldAccessible::addSelection(int start, int end) { setSelection(0, start, end); }

void UnseenFieldAccessible::removeSelection(int /*index*/) { Field().deselect(); }

void UnseenFieldAccessible::setSelection(int /*index*/, int start, int end) {
  // QLineEdit takes a start and a length: start 2, end 5 selects 3 characters.
  Field().setSelection(start, end - start);
}

int UnseenFieldAccessible::cursorPosition() const { return Field().cursorPosition(); }

void UnseenFieldAccessible::setCursorPosition(int position) { Field().setCursorPosition(position); }

QString UnseenFieldAccessible::text(int start, int end) const {
  // Offsets are end-exclusive: "hello" with 1 and 3 gives "el".
  return Field().text().mid(start, end - start);
}

int UnseenFieldAccessible::characterCount() const {
  return static_cast<int>(Field().text().size());
}

QRect UnseenFieldAccessible::characterRect(int /*offset*/) const { return {}; }

// -1 says that no character lies under the point.
int UnseenFieldAccessible::offsetAtPoint(const QPoint& /*point*/) const { return -1; }

void UnseenFieldAccessible::scrollToSubstring(int /*start*/, int /*end*/) {}

QString UnseenFieldAccessible::attributes(int offset, int* start, int* end) const {
  *start = *end = offset;
  return {};
}

// Deleting is replacing the range with nothing; inserting replaces an empty range at the offset.
void UnseenFieldAccessible::deleteText(int start, int end) { replaceText(start, end, {}); }

void UnseenFieldAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void UnseenFieldAccessible::replaceText(int start, int end, const QString& text) {
  // text() returns a copy, which is edited and then set: "abcd" with 1, 3 and "X" becomes "aXd".
  Field().setText(Field().text().replace(start, end - start, text));
}

}  // namespace tindrel
