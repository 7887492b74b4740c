#pragma once

#include <cstdint>

namespace tindrel {

// The text colour for captions on a background, both 0xRRGGBB: the
// system's own text colour where it reads well enough (a contrast ratio of
// at least 4.5 to 1), else black or white, whichever stands out more. The
// window's designed white background stays under any colour scheme, and
// its captions with it.
uint32_t ReadableTextColour(uint32_t systemText, uint32_t background);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(uint32_t first, uint32_t second);

}  // namespace tindrel
