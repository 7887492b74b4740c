#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tindrel {

inline constexpr uint32_t kMbOk = 0x00;
inline constexpr uint32_t kMbIconExclamation = 0x30;

// Modal message boxes. Texts are UTF-8.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Returns when the user has closed the box. Without a caption the box
  // carries the application title.
  virtual void Show(std::string_view text, std::optional<std::string> caption, uint32_t style) = 0;

  // The process-wide title that boxes without a caption of their own carry.
  virtual void SetApplicationTitle(std::string_view title) = 0;
};

}  // namespace tindrel
