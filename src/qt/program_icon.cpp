#include "qt/program_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "qt/program_icon_cardinals.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <string_view>
#endif

namespace tindrel {

namespace {

// The embedded pixels drawn at each rendered size, found only when a size is
// asked for and not kept: the window system takes each size once, and most
// are never shown.
class ProgramIconEngine final : public QIconEngine {
 public:
  ProgramIconEngine() {
    const auto cardinals = ProgramIconCardinals();
    for (std::size_t at = 0; at + 2 <= cardinals.size(); at += 2 + cardinals[at] * cardinals[at + 1])
      pixels_.insert(static_cast<int>(cardinals[at]), cardinals.data() + at + 2);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : pixels_.keys()) sizes.append(QSize(side, side));
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = Nearest(size);
    return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State state) override {
    if (pixels_.isEmpty()) return {};
    const int side = Nearest(size);
    const QImage drawn(reinterpret_cast<const uchar*>(pixels_.value(side)), side, side,
                       QImage::Format_ARGB32);
    const QPixmap picture = QPixmap::fromImage(drawn);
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
    const auto fills = pixels_.lowerBound(std::max(size.width(), size.height()));
    return fills != pixels_.end() ? fills.key() : pixels_.lastKey();
  }

  QMap<int, const std::uint32_t*> pixels_;  // by side length
};

#if QT_CONFIG(xcb)

void SetNetWmIcon(xcb_connection_t* connection, xcb_window_t window) {
  constexpr std::string_view kNetWmIcon = "_NET_WM_ICON";
  const xcb_intern_atom_cookie_t asked =
      xcb_intern_atom(connection, 0, kNetWmIcon.size(), kNetWmIcon.data());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, asked, nullptr), &std::free);
  if (!atom) return;  // the connection is gone, and Qt ends the program
  const auto cardinals = ProgramIconCardinals();
  // Every size in one request: the servers of today take up to 16 MiB
  // (BIG-REQUESTS).
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32,
                      cardinals.size(), cardinals.data());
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
