/*
 * Reads the blinking state straight from the form on each call. A lock blinks only while its box's
 * value is 1, and its times are its fields' text converted by NumberText.
 */
#include "window/form_blink_model.h"

#include "window/lock_rows.h"

namespace tindrel {

// An enabled timer with interval 0 counts as stopped.
bool IsBlinking(Form& form) { return form.TimerEnabled() && form.TimerInterval() > 0; }

bool FormBlinkModel::Blinks(Lock lock) { return form_.Value(RowOf(lock).checkBox) == 1; }

double FormBlinkModel::IntervalSeconds(Lock lock) {
  return numbers_.ToDouble(form_.Text(RowOf(lock).intervalField));
}

double FormBlinkModel::PauseSeconds(Lock lock) {
  return numbers_.ToDouble(form_.Text(RowOf(lock).pauseField));
}

}  // namespace tindrel
