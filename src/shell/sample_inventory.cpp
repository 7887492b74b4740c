/*
 * Builds a list of the full paths of the files in the first Samples folder found, or else the
 * program folder's, joined by |. It scrambles the list with the fixed key and stores it under the
 * snapshot setting.
 */
#include "shell/sample_inventory.h"

#include "common/utf8.h"
#include "shell/file_helpers.h"

namespace tindrel {

void RecordSampleInventory(const OptionalFiles& folders, FileSystem& files,
                           const AnsiCodePage& codePage, EventPump& pump, Settings& settings) {
  const auto samples =
      folders.Find("Samples", [&](const auto& path) { return files.IsFolder(path); })
          .value_or(folders.InProgramFolder("Samples"));
  const FileList list = ListFiles(files, samples, "*.*");
  std::string inventory;
  // The walk runs from 1; an empty folder leaves the inventory empty, and that empty text is still
  // scrambled and written.
  for (int i = 1; i <= list.UpperBound(); ++i) {
    if (!inventory.empty()) inventory += '|';
    inventory += Utf8FromPath(samples / PathFromUtf8(list[i]));
  }
  settings.Write(kSnapshotKey, ScrambleText(inventory, kScrambleKey, codePage, pump));
}

}  // namespace tindrel
