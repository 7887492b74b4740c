#include "qt/program_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace tindrel {

QIcon ProgramIcon() {
  // Every size the icon was rendered at; the build puts them all there.
  // Read as the PNGs they are: a reader left to guess the format loads
  // every image format plugin to ask it first.
  QIcon icon;
  for (const QString& name : QDir(QStringLiteral(":/icons")).entryList()) {
    QImageReader reader(QStringLiteral(":/icons/") + name, "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace tindrel
