#include "qt/cursor_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include "common/runtime_error.h"
#include "common/utf8.h"
#include "posix/whole_file.h"

namespace tindrel {

namespace {

struct HotSpot {
  int x = -1;  // -1: the picture's centre
  int y = -1;
};

uint16_t LittleEndian16(const QByteArray& bytes, int at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                     << 8);
}

// A cursor file is an icon directory of type 2 whose first entry keeps the
// hot spot where an icon keeps its planes and bit count; Qt reads the
// pictures but not the hot spot.
HotSpot ReadHotSpot(const QByteArray& bytes) {
  constexpr int kDirectorySize = 6;
  constexpr int kCursorType = 2;
  if (bytes.size() < kDirectorySize + 8 || LittleEndian16(bytes, 2) != kCursorType) return {};
  return {LittleEndian16(bytes, kDirectorySize + 4), LittleEndian16(bytes, kDirectorySize + 6)};
}

}  // namespace

QCursor LoadCursorFile(const std::filesystem::path& cursorFile) {
  // Read only from a regular file, without waiting: a FIFO of that name
  // would otherwise hold the start-up for ever.
  const QByteArray bytes =
      QByteArray::fromStdString(ReadRegularFile(cursorFile, kMostLookFileBytes, "cursor file"));
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer,
                      QFileInfo(QFile::decodeName(cursorFile.c_str())).suffix().toLatin1());
  reader.setDecideFormatFromContent(true);
  const QImage picture = reader.read();
  if (picture.isNull()) throw InvalidPicture();
  const HotSpot hotSpot = ReadHotSpot(bytes);
  return QCursor(QPixmap::fromImage(picture), hotSpot.x, hotSpot.y);
}

}  // namespace tindrel
