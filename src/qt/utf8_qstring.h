#pragma once

#include <QString>
#include <string_view>

namespace tindrel {

// The program's UTF-8 text as Qt text.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tindrel
