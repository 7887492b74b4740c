// The icon as an X server holds it for a window given it: every rendered
// size, pixel for pixel as shipped.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

#include "qt/program_icon.h"

namespace {

// The XCB connection of Qt's X11 platform, so the test must run on an X11 display.
xcb_connection_t* Connection() {
  return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The images of a window's _NET_WM_ICON, as the server holds it.
std::vector<QImage> NetWmIcon(xcb_window_t window) {
  xcb_connection_t* connection = Connection();
  // 12 is the length of the atom name. With only_if_exists set, the atom is looked up and not
  // created. XCB allocates replies with malloc, hence std::free.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, 12, "_NET_WM_ICON"),
                            nullptr),
      &std::free);
  if (!atom) return {};
  // Asks for up to 1 << 24 32-bit units from offset 0, so the whole property comes back in one
  // reply.
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 24),
          nullptr),
      &std::free);
  // Anything but 32-bit items cannot be walked as the list of cardinals below.
  if (!property || property->format != 32) return {};
  const auto* cardinals = static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
  const uint32_t length = property->value_len;
  std::vector<QImage> images;
  // Each image is its width, its height, then width × height ARGB pixels row by row. A 16 px image
  // takes 2 + 256 cardinals. A header with too few pixels left after it ends the walk.
  for (uint32_t at = 0; at + 2 <= length;) {
    const int width = static_cast<int>(cardinals[at]), height = static_cast<int>(cardinals[at + 1]);
    at += 2;
    if (length - at < static_cast<uint32_t>(width * height)) break;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.setPixel(x, y, cardinals[at++]);
    images.push_back(image);
  }
  return images;
}

TEST(IconOnX, AWindowGivenTheIconHoldsEverySizeAsShipped) {
  QWidget window;
  tindrel::GiveProgramIcon(window);
  const std::vector<QImage> held = NetWmIcon(static_cast<xcb_window_t>(window.winId()));

  std::vector<QImage> shipped;
  // Built in TINDREL_ICON_SIZES order, so the comparison below also requires the server to hold
  // the sizes in that order.
  for (const int size : {TINDREL_ICON_SIZES})
    shipped.push_back(QImage(QStringLiteral(TINDREL_ICON_FOLDER "/tindrel-%1.png").arg(size))
                          .convertToFormat(QImage::Format_ARGB32));
  ASSERT_EQ(held.size(), shipped.size());
  for (std::size_t i = 0; i < held.size(); ++i)
    EXPECT_TRUE(held[i] == shipped[i]) << "the " << shipped[i].width() << " px size";
}

}  // namespace

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  // Google Test takes its own flags from argv first. One QApplication then serves every test in
  // the run.
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
