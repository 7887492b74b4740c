#pragma once

#include <QString>

namespace tindrel {

// True when Qt can parse the text as a widget style sheet.
bool IsValidStyleSheet(const QString& sheet);

}  // namespace tindrel
