#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ports/ansi_code_page.h"
#include "ports/event_pump.h"
#include "ports/file_system.h"

namespace tindrel {

// A list of file names indexed from 1 to UpperBound(). With no names it
// holds the single empty entry at index 0, so that a walk from 1 to the
// upper bound visits nothing.
class FileList {
 public:
  explicit FileList(std::vector<std::string> entries) : entries_(std::move(entries)) {}
  int UpperBound() const { return static_cast<int>(entries_.size()) - 1; }
  const std::string& operator[](int index) const { return entries_.at(static_cast<size_t>(index)); }

 private:
  std::vector<std::string> entries_;  // entries_[0] is the unused index 0
};

// The names of the files in the folder that match the pattern and can be
// opened. The list starts with room for 100 names and grows by 50.
FileList ListFiles(FileSystem& files, const std::filesystem::path& folder,
                   std::string_view pattern);

// Adds the key's codes cyclically to the text's codes in the ANSI code page
// (a sum above 255 loses 255), letting pending events run once per
// character. The text and the result are UTF-8; the key must not be empty.
std::string ScrambleText(std::string_view text, std::string_view key, const AnsiCodePage& codePage,
                         EventPump& pump);

}  // namespace tindrel
