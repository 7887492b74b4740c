#pragma once

#include <cstdio>
#include <string_view>

#include "cli/text_output.h"
#include "ports/message_boxes.h"

namespace tindrel {

// One line on the error stream, after the program's name.
inline void WriteErrorLine(std::FILE* err, std::string_view text) {
  WriteText(err, "tindrel-blink: ");
  WriteText(err, text);
  WriteText(err, "\n");
  std::fflush(err);
}

// The boxes of a command-line program: each text is an error line, and
// nothing waits for the user.
class StderrMessageBoxes final : public MessageBoxes {
 public:
  explicit StderrMessageBoxes(std::FILE* err) : err_(err) {}

  void Show(std::string_view text, std::optional<std::string>, uint32_t) override {
    WriteErrorLine(err_, text);
  }
  void SetApplicationTitle(std::string_view) override {}

 private:
  std::FILE* err_;
};

}  // namespace tindrel
