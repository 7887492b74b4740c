#pragma once

#include <filesystem>

#include "ports/ansi_code_page.h"
#include "ports/event_pump.h"
#include "ports/file_system.h"
#include "shell/optional_files.h"
#include "window/settings.h"

namespace tindrel {

inline constexpr std::string_view kScrambleKey = "brindlex";

// Records, scrambled, the paths of the files in the Samples folder (the
// first of the optional files' folders that has one) under the setting
// Snapshot, empty when there are none. A store that refuses the write
// fails it with SettingsWriteError.
void RecordSampleInventory(const OptionalFiles& folders, FileSystem& files,
                           const AnsiCodePage& codePage, EventPump& pump, Settings& settings);

}  // namespace tindrel
