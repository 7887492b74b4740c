#pragma once

#include <QIcon>

namespace tindrel {

// The program's own icon in every size it was rendered at, from the
// embedded pictures.
QIcon ProgramIcon();

}  // namespace tindrel
