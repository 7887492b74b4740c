#include "qt/program_icon.h"

namespace tindrel {

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {32, 48, 128, 256})
    icon.addFile(QStringLiteral(":/icons/tindrel-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace tindrel
