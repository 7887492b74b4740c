#pragma once

#include <optional>

namespace tindrel {

// One tindrel per session: the first start holds a named mutex until it
// ends; a later start brings the running window (or the box over it) to the
// front instead of opening its own. Nothing for the first start; for a later
// one its exit status: 0, or 1 after a box said the running copy has no
// window to bring forward.
std::optional<int> HandOverIfRunning();

}  // namespace tindrel
