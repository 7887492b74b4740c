#include "qt/cursor_file.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include "common/runtime_error.h"

namespace tindrel {

namespace {

struct HotSpot {
  int x = -1;  // -1: the picture's centre
  int y = -1;
};

uint16_t LittleEndian16(const QByteArray& bytes, int at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// A cursor file is an icon directory of type 2 whose first entry keeps the
// hot spot where an icon keeps its planes and bit count; Qt reads the
// pictures but not the hot spot.
HotSpot ReadHotSpot(const QString& fileName) {
  constexpr int kDirectorySize = 6;
  constexpr int kCursorType = 2;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(kDirectorySize + 8);
  if (head.size() < kDirectorySize + 8 || LittleEndian16(head, 2) != kCursorType) return {};
  return {LittleEndian16(head, kDirectorySize + 4), LittleEndian16(head, kDirectorySize + 6)};
}

}  // namespace

QCursor LoadCursorFile(const std::filesystem::path& cursorFile) {
  const QString fileName = QFile::decodeName(cursorFile.c_str());
  QImageReader reader(fileName);
  const QImage picture = reader.read();
  if (picture.isNull()) throw InvalidPicture();
  const HotSpot hotSpot = ReadHotSpot(fileName);
  return QCursor(QPixmap::fromImage(picture), hotSpot.x, hotSpot.y);
}

}  // namespace tindrel
