/*
 * Keeps one label, styled as a tooltip, beside whichever unseen field has the focus. The
 * constructor routes each such field's events, and the window's own events, into eventFilter. The
 * filter shows the label when a field gains focus, hides it when focus leaves, and moves it when
 * the window moves. Typing in the focused field refreshes the label. Show records the field in
 * shownFor_ for Place to use, so Place must not run before a first Show.
 */
#include "qt/unseen_field_hint.h"

#include <QEvent>
#include <QToolTip>

#include "qt/utf8_qstring.h"
#include "window/accessible_text.h"
#include "window/form_design.h"

namespace tindrel {

UnseenFieldHint::UnseenFieldHint(Form1Window& window)
    : QObject(&window), window_(window), hint_(&window, Qt::ToolTip) {
  // The label is a plain QLabel with the ToolTip window flag, so it takes the tooltip palette,
  // font, colour roles and frame by hand to look like one.
  hint_.setPalette(QToolTip::palette());
  hint_.setFont(QToolTip::font());
  hint_.setForegroundRole(QPalette::ToolTipText);
  hint_.setBackgroundRole(QPalette::ToolTipBase);
  hint_.setAutoFillBackground(true);
  hint_.setFrameStyle(QFrame::Box | QFrame::Plain);
  hint_.setMargin(2);
  for (const ControlDesign& design : Form1Controls()) {
    if (!IsUnseenField(design.name)) continue;
    QLineEdit& field = window.TextField(design.name);
    field.installEventFilter(this);
    // Text changed while the field lacks focus updates nothing; only the focused field's hint
    // follows each keystroke.
    connect(&field, &QLineEdit::textChanged, this, [this, &field] {
      if (field.hasFocus()) Show(field);
    });
  }
  window.installEventFilter(this);
}

bool UnseenFieldHint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Move && hint_.isVisible()) Place();
    return false;
  }
  // Every watched object other than the window is one of the unseen fields, which makes the cast
  // to QLineEdit hold; returning false lets each event reach its target as usual.
  if (event->type() == QEvent::FocusIn) Show(*static_cast<QLineEdit*>(watched));
  if (event->type() == QEvent::FocusOut) hint_.hide();
  return false;
}

void UnseenFieldHint::Show(const QLineEdit& field) {
  shownFor_ = &field;
  hint_.setText(
      ToQString(UnseenFieldHintText(field.objectName().toStdString(), field.text().toStdString())));
  hint_.adjustSize();
  Place();
  hint_.show();
}

// The field's top-left is in window coordinates and the label is a top-level window, so it is
// mapped to screen coordinates first.
void UnseenFieldHint::Place() { hint_.move(window_.mapToGlobal(shownFor_->geometry().topLeft())); }

}  // namespace tindrel
