#pragma once

#include <cmath>

namespace tindrel {

// The design's unit: 1440 twips to the inch, 15 to the pixel at 96 dots
// per inch.
inline constexpr int kTwipsPerInch = 1440;

// Twips to pixels at the screen's dots per inch, to the nearest pixel.
inline int TwipsToPixels(int twips, int dotsPerInch) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dotsPerInch / kTwipsPerInch));
}

}  // namespace tindrel
