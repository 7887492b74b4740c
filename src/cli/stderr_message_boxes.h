#pragma once

#include <ostream>
#include <string_view>

#include "ports/message_boxes.h"

namespace tindrel {

// One line on the error stream, after the program's name.
inline void WriteErrorLine(std::ostream& err, std::string_view text) {
  err << "tindrel-blink: " << text << '\n' << std::flush;
}

// The boxes of a command-line program: each text is an error line, and
// nothing waits for the user.
class StderrMessageBoxes final : public MessageBoxes {
 public:
  explicit StderrMessageBoxes(std::ostream& err) : err_(err) {}

  void Show(std::string_view text, std::optional<std::string>, uint32_t) override {
    WriteErrorLine(err_, text);
  }
  void SetApplicationTitle(std::string_view) override {}

 private:
  std::ostream& err_;
};

}  // namespace tindrel
