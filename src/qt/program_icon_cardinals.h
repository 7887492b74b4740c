#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tindrel {

// The program's icon at every size it was rendered at, smallest first, as
// _NET_WM_ICON holds it: each size's width and height, then its pixels row
// by row as non-premultiplied 0xAARRGGBB. Every size is square. Unpacked
// from ProgramIconRuns() at each call, so that the numbers take memory only
// while they are used.
std::vector<std::uint32_t> ProgramIconCardinals();

// The same numbers as the build writes them from the rendered pictures:
// each run of equal ones as its length, then the number.
std::span<const std::uint32_t> ProgramIconRuns();

}  // namespace tindrel
