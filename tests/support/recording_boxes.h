#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ports/message_boxes.h"

namespace tindrel::testing {

// Message boxes that record what they showed. onShow runs while a box is
// "open", the way a modal box still lets timers and the like run.
class RecordingBoxes : public MessageBoxes {
 public:
  struct Box {
    std::string text;
    std::optional<std::string> caption;
    uint32_t style;
    std::string shownCaption;  // what the user saw in the title bar
  };

  void Show(std::string_view text, std::optional<std::string> caption, uint32_t style) override {
    if (failNextShow) {
      failNextShow = false;
      throw std::runtime_error("the box could not be shown");
    }
    shown.push_back({std::string(text), caption, style, caption ? *caption : applicationTitle});
    if (onShow) onShow(shown.back());
  }
  void SetApplicationTitle(std::string_view title) override { applicationTitle = title; }

  std::vector<Box> shown;
  std::string applicationTitle = "tindrel";
  std::function<void(const Box&)> onShow;
  // The next box fails to show, a failure no handler expects.
  bool failNextShow = false;
};

}  // namespace tindrel::testing
