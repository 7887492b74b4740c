#include "qt/qt_message_boxes.h"

#include <QMessageBox>
#include <QRegularExpression>

#include "qt/program_icon.h"
#include "qt/utf8_qstring.h"

namespace tindrel {

namespace {

const QRegularExpression& WebAddress() {
  static const QRegularExpression address(QStringLiteral(R"(https?://\S+)"));
  return address;
}

QString PlainBoxText(std::string_view text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

bool GivesWebAddress(const QString& text) { return WebAddress().match(text).hasMatch(); }

// One paragraph, its blanks and line breaks kept, its addresses links.
QString ParagraphHtml(const QString& paragraph) {
  QString html =
      QStringLiteral("<p style=\"white-space:%1\">")
          .arg(GivesWebAddress(paragraph) ? QStringLiteral("pre") : QStringLiteral("pre-wrap"));
  qsizetype done = 0;
  for (auto matches = WebAddress().globalMatch(paragraph); matches.hasNext();) {
    const QRegularExpressionMatch match = matches.next();
    const QString address = match.captured().toHtmlEscaped();
    html += paragraph.mid(done, match.capturedStart() - done).toHtmlEscaped();
    html += QStringLiteral("<a href=\"%1\">%1</a>").arg(address);
    done = match.capturedEnd();
  }
  return html + paragraph.mid(done).toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

QString BoxText(std::string_view text) {
  const QString plain = PlainBoxText(text);
  if (!GivesWebAddress(plain)) return plain;
  QString html;
  for (const QString& paragraph : plain.split(QRegularExpression(QStringLiteral("\n{2,}")))) {
    html += ParagraphHtml(paragraph);
  }
  return html;
}

void QtMessageBoxes::Show(std::string_view text, std::optional<std::string> caption,
                          uint32_t style) {
  constexpr uint32_t kIconBits = 0xF0;
  const bool exclamation = (style & kIconBits) == kMbIconExclamation;
  {
    QMessageBox box(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    ToQString(caption.value_or(applicationTitle_)), BoxText(text), QMessageBox::Ok,
                    owner_);
    const bool links = GivesWebAddress(PlainBoxText(text));
    box.setTextFormat(links ? Qt::RichText : Qt::PlainText);
    // A link opens in the browser, from the mouse or the keyboard.
    if (links) box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Through Qt, as it shows the box: a box is no start-up's work.
    box.setWindowIcon(ProgramIcon());
    box.exec();
  }
  // As on Windows, the owner window gets the focus back, even without a
  // window manager to hand it over.
  if (owner_ && owner_->isVisible()) owner_->activateWindow();
}

}  // namespace tindrel
