#include "qt/program_icon.h"

#include <QDir>

namespace tindrel {

QIcon ProgramIcon() {
  // Every size the icon was rendered at; the build puts them all there.
  QIcon icon;
  for (const QString& name : QDir(QStringLiteral(":/icons")).entryList())
    icon.addFile(QStringLiteral(":/icons/") + name);
  return icon;
}

}  // namespace tindrel
