#include "qt/program_icon_cardinals.h"

namespace tindrel {

std::vector<std::uint32_t> ProgramIconCardinals() {
  const auto runs = ProgramIconRuns();
  std::size_t length = 0;
  for (std::size_t at = 0; at + 1 < runs.size(); at += 2) length += runs[at];
  std::vector<std::uint32_t> cardinals;
  cardinals.reserve(length);
  for (std::size_t at = 0; at + 1 < runs.size(); at += 2) cardinals.insert(cardinals.end(), runs[at], runs[at + 1]);
  return cardinals;
}

}  // namespace tindrel
