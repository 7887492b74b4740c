/*
 * Shortens the product title to the character limit and hands it to the message boxes as their
 * application title.
 */
#include "shell/app_title.h"

#include "common/runtime_error.h"
#include "common/utf8.h"

namespace tindrel {

std::string ShortenAppTitle(std::string_view title) {
  std::string text(title);
  // Counts characters, not bytes; each round drops the last blank and everything after it, so the
  // title is cut word by word from its end.
  while (CharacterCount(text) > kMaxAppTitleLength) {
    const size_t blank = text.rfind(' ');
    if (blank == std::string::npos) throw RuntimeError("Invalid procedure call or argument");
    text.erase(blank);
  }
  return text;
}

void SetAppTitle(MessageBoxes& boxes) { boxes.SetApplicationTitle(ShortenAppTitle(kProductTitle)); }

}  // namespace tindrel
