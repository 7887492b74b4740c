#pragma once

#include <string>

namespace tindrel {

// The decimal separator of the user's locale, UTF-8; "." when Windows
// gives none.
std::string UserDecimalSeparator();

}  // namespace tindrel
