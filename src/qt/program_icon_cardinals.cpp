/*
 * Expands the embedded pairs of run length and value into the icon's cardinals, either into a
 * vector or piece by piece through a callback.
 */
#include "qt/program_icon_cardinals.h"

#include <algorithm>

namespace tindrel {

std::vector<std::uint32_t> ProgramIconCardinals(std::size_t count) {
  const auto runs = ProgramIconRuns();
  std::size_t length = 0;
  for (std::size_t at = 0; at + 1 < runs.size(); at += 2) length += runs[at];
  std::vector<std::uint32_t> cardinals(std::min(count, length));
  // The callback stops after the first full piece, so only min(count, length) numbers are unpacked
  // into the vector.
  UnpackProgramIcon(cardinals, [](std::span<const std::uint32_t>) { return false; });
  return cardinals;
}

void UnpackProgramIcon(std::span<std::uint32_t> piece,
                       const std::function<bool(std::span<const std::uint32_t>)>& take) {
  if (piece.empty()) return;
  const auto runs = ProgramIconRuns();
  std::size_t filled = 0;
  for (std::size_t at = 0; at + 1 < runs.size(); at += 2) {
    for (std::size_t left = runs[at]; left > 0;) {
      // A run longer than the room left is split across pieces: a run of 10 in empty 4-wide pieces
      // fills one with 4, the next with 4, and leaves 2 for the next run to follow.
      const std::size_t copies = std::min(left, piece.size() - filled);
      std::fill_n(piece.begin() + static_cast<std::ptrdiff_t>(filled), copies, runs[at + 1]);
      filled += copies;
      left -= copies;
      if (filled == piece.size()) {
        if (!take(piece)) return;
        filled = 0;
      }
    }
  }
  if (filled > 0) take(piece.first(filled));
}

}  // namespace tindrel
