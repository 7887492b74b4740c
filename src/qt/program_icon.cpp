#include "qt/program_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <memory>

namespace tindrel {

namespace {

// Read as the PNG it is: a reader left to guess the format loads every
// image format plugin to ask it first.
std::unique_ptr<QImageReader> PngReader(const QString& path) {
  auto reader = std::make_unique<QImageReader>(path, "png");
  reader->setAutoDetectImageFormat(false);
  return reader;
}

// The embedded pictures, each read only when a size is asked for and not
// kept: the window system takes each size once, and most are never shown.
class ProgramIconEngine final : public QIconEngine {
 public:
  ProgramIconEngine() {
    // Every size the icon was rendered at; the build puts them all there.
    for (const QString& name : QDir(QStringLiteral(":/icons")).entryList()) {
      const QString path = QStringLiteral(":/icons/") + name;
      files_.insert(PngReader(path)->size().width(), path);
    }
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : files_.keys()) sizes.append(QSize(side, side));
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = Nearest(size);
    return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State state) override {
    if (files_.isEmpty()) return {};
    QPixmap picture = QPixmap::fromImage(PngReader(files_.value(Nearest(size)))->read());
    const QSize fitting = actualSize(size, QIcon::Normal, state);
    return picture.size() == fitting ? picture
                                     : picture.scaled(fitting, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
  QString key() const override { return QStringLiteral("tindrel"); }

 private:
  // The smallest rendered size that fills the asked one, else the largest.
  int Nearest(const QSize& size) const {
    const auto fills = files_.lowerBound(std::max(size.width(), size.height()));
    return fills != files_.end() ? fills.key() : files_.lastKey();
  }

  QMap<int, QString> files_;  // by side length
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

}  // namespace tindrel
