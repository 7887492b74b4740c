#pragma once

#include <QIcon>

namespace tindrel {

// The program's own icon in its four sizes, from the embedded pictures.
QIcon ProgramIcon();

}  // namespace tindrel
