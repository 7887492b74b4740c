#pragma once

#include <string_view>

namespace tindrel::testing {

// The application and section the program keeps its settings under.
inline constexpr std::string_view kApp = "Quenvar";
inline constexpr std::string_view kSection = "Tindrel";

}  // namespace tindrel::testing
