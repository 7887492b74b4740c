#pragma once

#include <QCheckBox>

namespace tindrel {

// A checkbox that shows the grayed state when the program sets it. The
// user's clicks only ever clear or tick it: a click on a grayed box clears
// it, and the box stays a two-state box afterwards.
class GrayableCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override;
};

}  // namespace tindrel
