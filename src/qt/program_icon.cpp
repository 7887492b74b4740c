#include "qt/program_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <memory>

#include "qt/program_icon_cardinals.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <string_view>
#endif

namespace tindrel {

namespace {

// Where each size's pixels begin in the icon's cardinals, by side length:
// found once.
const QMap<int, std::size_t>& PixelOffsets() {
  static const QMap<int, std::size_t> offsets = [] {
    const std::vector<std::uint32_t> cardinals = ProgramIconCardinals();
    QMap<int, std::size_t> found;
    for (std::size_t at = 0; at + 2 <= cardinals.size();
         at += 2 + cardinals[at] * cardinals[at + 1])
      found.insert(static_cast<int>(cardinals[at]), at + 2);
    return found;
  }();
  return offsets;
}

// The embedded pixels of each rendered size, unpacked only as far as a size
// asked for and not kept: the window system takes each size once, and most
// are never shown.
class ProgramIconEngine final : public QIconEngine {
 public:
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : offsets_.keys()) sizes.append(QSize(side, side));
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = Nearest(size);
    return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State state) override {
    if (offsets_.isEmpty()) return {};
    const int side = Nearest(size);
    const std::size_t offset = offsets_.value(side);
    const std::vector<std::uint32_t> cardinals =
        ProgramIconCardinals(offset + std::size_t(side) * side);
    const QImage drawn(reinterpret_cast<const uchar*>(cardinals.data() + offset), side, side,
                       QImage::Format_ARGB32);
    const QPixmap picture = QPixmap::fromImage(drawn);  // a copy of the pixels
    const QSize fitting = actualSize(size, QIcon::Normal, state);
    return picture.size() == fitting
               ? picture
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
    const auto fills = offsets_.lowerBound(std::max(size.width(), size.height()));
    return fills != offsets_.end() ? fills.key() : offsets_.lastKey();
  }

  const QMap<int, std::size_t>& offsets_ = PixelOffsets();
};

#if QT_CONFIG(xcb)

void SetNetWmIcon(xcb_connection_t* connection, xcb_window_t window) {
  constexpr std::string_view kNetWmIcon = "_NET_WM_ICON";
  const xcb_intern_atom_cookie_t asked =
      xcb_intern_atom(connection, 0, kNetWmIcon.size(), kNetWmIcon.data());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, asked, nullptr), &std::free);
  if (!atom) return;  // the connection is gone, and Qt ends the program
  // Sent in pieces of 16 KiB, each appended to the last: a buffer for all
  // of them would cost the opening window a page fault for every 4 KiB,
  // larger pieces more than they save in requests.
  std::array<std::uint32_t, 4096> piece;
  uint8_t mode = XCB_PROP_MODE_REPLACE;
  UnpackProgramIcon(piece, [&](std::span<const std::uint32_t> cardinals) {
    xcb_change_property(connection, mode, window, atom->atom, XCB_ATOM_CARDINAL, 32,
                        cardinals.size(), cardinals.data());
    mode = XCB_PROP_MODE_APPEND;
    return true;
  });
}

#endif

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

void GiveProgramIcon(QWidget& window) {
#if QT_CONFIG(xcb)
  // The offscreen platform answers as X11 too, with no connection.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
    return SetNetWmIcon(connection, static_cast<xcb_window_t>(window.winId()));
#endif
  window.setWindowIcon(ProgramIcon());
}

}  // namespace tindrel
