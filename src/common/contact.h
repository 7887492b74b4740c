#pragma once

#include <string_view>

namespace tindrel {

// Where users turn with questions and error reports.
inline constexpr std::string_view kSupportEmail = "support@quenvar.net";
inline constexpr std::string_view kContactPage = "https://quenvar.net/contact";

}  // namespace tindrel
