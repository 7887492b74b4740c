#pragma once

#include <windows.h>

#include "window/form_design.h"

namespace tindrel {

// Twips to pixels at the screen's real resolution.
inline int TwipsToPixels(int twips, int dotsPerInch) {
  return MulDiv(twips, dotsPerInch, kTwipsPerInch);
}

}  // namespace tindrel
