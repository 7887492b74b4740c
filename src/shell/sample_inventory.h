#pragma once

#include <filesystem>

#include "ports/ansi_code_page.h"
#include "ports/event_pump.h"
#include "ports/file_system.h"
#include "window/settings.h"

namespace tindrel {

inline constexpr std::string_view kScrambleKey = "brindlex";

// Records, scrambled, the paths of the files in the Samples folder of the
// program folder under the setting Snapshot (empty when there are none).
void RecordSampleInventory(const std::filesystem::path& programFolder, FileSystem& files,
                           const AnsiCodePage& codePage, EventPump& pump, Settings& settings);

}  // namespace tindrel
