#include "shell/sample_inventory.h"

#include "common/utf8.h"
#include "shell/file_helpers.h"

namespace tindrel {

void RecordSampleInventory(const std::filesystem::path& programFolder, FileSystem& files,
                           const AnsiCodePage& codePage, EventPump& pump, Settings& settings) {
  const auto samples = programFolder / "Samples";
  const FileList list = ListFiles(files, samples, "*.*");
  std::string inventory;
  for (int i = 1; i <= list.UpperBound(); ++i) {
    if (!inventory.empty()) inventory += '|';
    inventory += Utf8FromPath(samples / PathFromUtf8(list[i]));
  }
  settings.Save(kSnapshotKey, ScrambleText(inventory, kScrambleKey, codePage, pump));
}

}  // namespace tindrel
