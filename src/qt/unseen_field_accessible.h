#pragma once

#include <QAccessibleWidget>
#include <QLineEdit>

namespace tindrel {

// What assistive technologies are told of a field below the client area:
// an editable text, as Qt tells of any field, that is not showing
// (offscreen), while it keeps its place in the Tab order and its name.
class UnseenFieldAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
 public:
  explicit UnseenFieldAccessible(QLineEdit& field);

  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  void* interface_cast(QAccessible::InterfaceType kind) override;

  // The text and its selection.
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override;
  void removeSelection(int index) override;
  void setSelection(int index, int start, int end) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  int characterCount() const override;
  // Nothing of it is on the screen.
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int start, int end) override;
  QString attributes(int offset, int* start, int* end) const override;

  // Edits, as typing would make them.
  void deleteText(int start, int end) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int start, int end, const QString& text) override;

 private:
  QLineEdit& Field() const { return *static_cast<QLineEdit*>(widget()); }
};

}  // namespace tindrel
