#pragma once

#include <cstdint>
#include <span>

namespace tindrel {

// The program's icon at every size it was rendered at, smallest first, as
// _NET_WM_ICON holds it: each size's width and height, then its pixels row
// by row as non-premultiplied 0xAARRGGBB. Every size is square. The build
// writes it from the rendered pictures.
std::span<const std::uint32_t> ProgramIconCardinals();

}  // namespace tindrel
