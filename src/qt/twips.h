#pragma once

#include <cmath>

#include "window/form_design.h"

namespace tindrel {

// Design units become pixels by the screen's logical dots per inch.
inline int TwipsToPixels(int twips, double dotsPerInch) {
  return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

}  // namespace tindrel
