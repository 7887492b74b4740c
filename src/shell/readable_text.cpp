/*
 * Picks a caption colour that reads on a background by comparing contrast ratios built from sRGB
 * relative luminance.
 */
#include "shell/readable_text.h"

#include <algorithm>
#include <cmath>

namespace tindrel {

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr double kLeastContrast = 4.5;

// Relative luminance of an sRGB colour, as the contrast ratio is defined on.
double Luminance(uint32_t colour) {
  const auto linear = [](uint32_t channel) {
    const double value = channel / 255.0;
    // Undoes the sRGB gamma of each channel: small values scale linearly, the rest follow the
    // power curve, and 0xFF gives 1.0.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour >> 16 & 0xFF) + 0.7152 * linear(colour >> 8 & 0xFF) +
         0.0722 * linear(colour & 0xFF);
}

}  // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
  const double a = Luminance(first), b = Luminance(second);
  // The 0.05 offset keeps the ratio finite on black: black against white gives 1.05 / 0.05 = 21,
  // whatever the argument order.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

uint32_t ReadableTextColour(uint32_t systemText, uint32_t background) {
  if (ContrastRatio(systemText, background) >= kLeastContrast) return systemText;
  // A tie goes to black.
  return ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
}

}  // namespace tindrel
