#pragma once

#include <string>
#include <string_view>

#include "ports/message_boxes.h"

namespace tindrel {

inline constexpr std::string_view kProductTitle = "Tindrel";
inline constexpr size_t kMaxAppTitleLength = 40;

// Cuts the title before its last blank until it has at most 40 characters.
// A long title with no blank left to cut at fails with "Invalid procedure
// call or argument".
std::string ShortenAppTitle(std::string_view title);

// Sets the application title from the product title.
void SetAppTitle(MessageBoxes& boxes);

}  // namespace tindrel
