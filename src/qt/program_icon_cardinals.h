#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tindrel {

// The program's icon at every size it was rendered at, smallest first, as
// _NET_WM_ICON holds it: each size's width and height, then its pixels row
// by row as non-premultiplied 0xAARRGGBB. Every size is square. Only the
// first `count` numbers where fewer are wanted.
std::vector<std::uint32_t> ProgramIconCardinals(std::size_t count = SIZE_MAX);

// The same numbers unpacked piece by piece into `piece`, each piece handed
// to `take` once filled (the last one perhaps short), until `take` returns
// false: a window sends them so without the memory for them all.
void UnpackProgramIcon(std::span<std::uint32_t> piece,
                       const std::function<bool(std::span<const std::uint32_t>)>& take);

// The same numbers as the build writes them from the rendered pictures:
// each run of equal ones as its length, then the number.
std::span<const std::uint32_t> ProgramIconRuns();

}  // namespace tindrel
