#pragma once

#include <windows.h>

#include "window/form_design.h"

namespace tindrel {

// The designed font at the screen's resolution.
HFONT CreateDesignFont(const FontDesign& font, int dotsPerInch);

}  // namespace tindrel
