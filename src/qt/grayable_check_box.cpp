/*
 * A click on a grayed box clears it and ends the tristate mode.
 */
#include "qt/grayable_check_box.h"

namespace tindrel {

void GrayableCheckBox::nextCheckState() {
  if (checkState() != Qt::PartiallyChecked) return QCheckBox::nextCheckState();
  setCheckState(Qt::Unchecked);
  setTristate(false);
}

}  // namespace tindrel
