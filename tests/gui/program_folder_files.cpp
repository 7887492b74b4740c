#include "program_folder_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <stdexcept>

namespace tindrel::testing {

void WriteFile(const std::filesystem::path& file, const QByteArray& bytes) {
  std::filesystem::create_directories(file.parent_path());
  QFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + file.string());
}

namespace {
void PutLittleEndian16(QByteArray& bytes, int at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}
}  // namespace

QByteArray CursorFileBytes(QPoint hotSpot) {
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setBrush(Qt::black);
  painter.drawEllipse(hotSpot, 4, 4);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!QImageWriter(&buffer, "ico").write(picture)) throw std::runtime_error("no ico writer");
  // A cursor file is an icon file of type 2 whose entry holds the hot spot
  // where an icon's holds its planes and bit count.
  constexpr int kTypeAt = 2;
  constexpr int kHotSpotAt = 6 + 4;
  PutLittleEndian16(bytes, kTypeAt, 2);
  PutLittleEndian16(bytes, kHotSpotAt, hotSpot.x());
  PutLittleEndian16(bytes, kHotSpotAt + 2, hotSpot.y());
  return bytes;
}

}  // namespace tindrel::testing
