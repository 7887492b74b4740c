/*
 * Shows the real help message box and tests its contact link while the box is up. Show is called
 * only after a 5 ms timer starts, and each tick of that timer looks for the visible modal box.
 * Once the box is found, the tick reads the label's text, sweeps the mouse over the label to find
 * where the address is hovered, clicks the middle of that area and presses OK. A UrlCatcher is set
 * as the https handler, so the click is recorded and no browser opens. The test then checks the
 * text, that the address stays on one line, and that exactly that address was opened.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/contact.h"
#include "qt/qt_message_boxes.h"
#include "qt/utf8_qstring.h"
#include "window/help_messages.h"

namespace tindrel::testing {
namespace {

// Takes the addresses the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public slots:
  // Must be a slot, because setUrlHandler calls it by the name "Open"; that is why the class has
  // Q_OBJECT and the moc include at the end.
  void Open(const QUrl& url) { opened.push_back(url); }

 public:
  std::vector<QUrl> opened;
};

// Where on the label the mouse is over the link to that address.
std::vector<QPoint> PointsOnLink(QLabel& label, const QString& address) {
  QString hovered;
  const auto connection =
      QObject::connect(&label, &QLabel::linkHovered, [&](const QString& link) { hovered = link; });
  std::vector<QPoint> points;
  // Samples every third pixel across and every second pixel down, recording each point where the
  // last hovered link is the address.
  for (int y = 0; y < label.height(); y += 2) {
    for (int x = 0; x < label.width(); x += 3) {
      QTest::mouseMove(&label, QPoint(x, y));
      if (hovered == address) points.emplace_back(x, y);
    }
  }
  // Disconnects before returning, because the lambda refers to the local hovered string.
  QObject::disconnect(connection);
  return points;
}

TEST(HelpBox, ItsAddressIsALinkOnOneLineThatOpensTheBrowser) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
  const QString address = ToQString(kContactPage);
  std::vector<QPoint> onLink;
  QString shownText;
  int lineSpacing = 0;
  QTimer inTheBox;
  QObject::connect(&inTheBox, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Waits, tick after tick, until a modal message box is actually visible.
    if (box == nullptr || !box->isVisible()) return;
    // Stops at once so the box is handled only one time.
    inTheBox.stop();
    // qt_msgbox_label is the object name of the label inside QMessageBox that holds its text.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label != nullptr) {
      shownText = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
      lineSpacing = label->fontMetrics().lineSpacing();
      onLink = PointsOnLink(*label, address);
      // Clicks the middle point found; with 9 points that is index 4.
      if (!onLink.empty()) QTest::mouseClick(label, Qt::LeftButton, {}, onLink[onLink.size() / 2]);
    }
    // Pressed even when no label is found, so the box closes and the test goes on.
    box->button(QMessageBox::Ok)->click();
  });
  inTheBox.start(5);
  QtMessageBoxes boxes;
  boxes.Show(HelpMessage(), std::nullopt, kMbOk);
  // Removes the handler so that later code opens https addresses in the usual way again.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

  EXPECT_TRUE(
      shownText.contains(QStringLiteral("Questions? Please contact Team Quenvar at ") + address))
      << shownText.toStdString();
  ASSERT_FALSE(onLink.empty()) << "no link to " << kContactPage;
  // The lowest and highest points on the link differ by less than one line spacing only if the
  // whole link lies on one line.
  const auto [top, bottom] = std::minmax_element(onLink.begin(), onLink.end(),
                                                 [](QPoint a, QPoint b) { return a.y() < b.y(); });
  EXPECT_LT(bottom->y() - top->y(), lineSpacing) << "the address is broken over two lines";
  EXPECT_EQ(catcher.opened, std::vector<QUrl>{QUrl(address)});
}

}  // namespace
}  // namespace tindrel::testing

#include "help_link_test.moc"
