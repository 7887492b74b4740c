#pragma once

#include "qt/form1_window.h"

namespace tindrel {

// What screen readers (AT-SPI) are told of the window: a dialog, each
// control its caption would not explain by an accessible name and
// description of its own, and the fields below the client area as not
// showing.
void DescribeForScreenReaders(Form1Window& window);

}  // namespace tindrel
