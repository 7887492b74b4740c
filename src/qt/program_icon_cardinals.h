#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tindrel {

// The program's icon at every size it was rendered at, smallest first, as
// _NET_WM_ICON holds it: each size's width and height, then its pixels row
// by row as non-premultiplied 0xAARRGGBB. Every size is square.
std::vector<std::uint32_t> ProgramIconCardinals();

// The same numbers unpacked piece by piece into `piece`, each piece handed
// to `take` once filled (the last one perhaps short): a window sends them so
// without the memory for them all.
void UnpackProgramIcon(std::span<std::uint32_t> piece,
                       const std::function<void(std::span<const std::uint32_t>)>& take);

// The same numbers as the build writes them from the rendered pictures:
// each run of equal ones as its length, then the number.
std::span<const std::uint32_t> ProgramIconRuns();

}  // namespace tindrel
