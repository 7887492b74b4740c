#pragma once

#include <ostream>

#include "ports/message_boxes.h"

namespace tindrel {

// The boxes of a command-line program: each text is one line on its error
// stream, after the program's name, and nothing waits for the user.
class StderrMessageBoxes final : public MessageBoxes {
 public:
  explicit StderrMessageBoxes(std::ostream& err) : err_(err) {}

  void Show(std::string_view text, std::optional<std::string>, uint32_t) override {
    err_ << "tindrel-blink: " << text << '\n' << std::flush;
  }
  void SetApplicationTitle(std::string_view) override {}

 private:
  std::ostream& err_;
};

}  // namespace tindrel
