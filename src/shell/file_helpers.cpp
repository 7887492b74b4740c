/*
 * Lists the openable files of a folder into a FileList indexed from 1, and scrambles text by
 * adding a repeating key's codes in the ANSI code page.
 */
#include "shell/file_helpers.h"

#include "common/utf8.h"

namespace tindrel {

namespace {
constexpr size_t kInitialRoom = 100;
constexpr size_t kGrowth = 50;

}  // namespace

FileList ListFiles(FileSystem& files, const std::filesystem::path& folder,
                   std::string_view pattern) {
  // Index 0 stays empty and names fill from 1. Growing as soon as count reaches the size keeps
  // entries[count] in range: the 101st name finds a size of 101 and grows it to 151 first.
  std::vector<std::string> entries(kInitialRoom + 1);
  size_t count = 0;
  for (const std::string& name : files.EnumerateFiles(folder, pattern)) {
    // An empty name ends the listing early; files that cannot be opened are skipped without being
    // counted.
    if (name.empty()) break;
    if (!files.CanOpenFile(folder / PathFromUtf8(name))) continue;
    ++count;
    if (count >= entries.size()) entries.resize(entries.size() + kGrowth);
    entries[count] = name;
  }
  // Trims the spare room so UpperBound equals the count; with no names, one empty entry remains at
  // index 0.
  entries.resize(count + 1);
  return FileList(std::move(entries));
}

std::string ScrambleText(std::string_view text, std::string_view key, const AnsiCodePage& codePage,
                         EventPump& pump) {
  std::vector<uint8_t> keyCodes;
  for (size_t pos = 0; pos < key.size();)
    keyCodes.push_back(codePage.FromUnicode(NextCharacter(key, pos)));
  std::string result;
  size_t keyPosition = 0;
  for (size_t pos = 0; pos < text.size();) {
    pump.PumpEvents(0);
    const int textCode = codePage.FromUnicode(NextCharacter(text, pos));
    // With an empty key, at(0) throws before the modulo by zero below can run; an empty text never
    // reaches it.
    const int keyCode = keyCodes.at(keyPosition);
    keyPosition = (keyPosition + 1) % keyCodes.size();
    int sum = textCode + keyCode;
    // Wraps by 255, not 256: 200 + 100 = 300 becomes 45, while a sum of exactly 255 stays 255.
    if (sum > 255) sum -= 255;
    AppendUtf8(result, codePage.ToUnicode(static_cast<uint8_t>(sum)));
  }
  return result;
}

}  // namespace tindrel
