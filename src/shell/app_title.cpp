#include "shell/app_title.h"

#include "common/runtime_error.h"

namespace tindrel {

namespace {
size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}
}  // namespace

std::string ShortenAppTitle(std::string_view title) {
  std::string text(title);
  while (CharacterCount(text) > kMaxAppTitleLength) {
    const size_t blank = text.rfind(' ');
    if (blank == std::string::npos) throw RuntimeError("Invalid procedure call or argument");
    text.erase(blank);
  }
  return text;
}

void SetAppTitle(MessageBoxes& boxes) { boxes.SetApplicationTitle(ShortenAppTitle(kProductTitle)); }

}  // namespace tindrel
