/*
 * Asks Qt for the writable generic data folder and appends tindrel, turning the QString into a
 * path through the local file-name encoding.
 */
#include "qt/user_data_folder.h"

#include <QFile>
#include <QStandardPaths>

namespace tindrel {

std::filesystem::path UserDataFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return std::filesystem::path(QFile::encodeName(data).toStdString()) / "tindrel";
}

}  // namespace tindrel
