#include "qt/qt_message_boxes.h"

#include <QMessageBox>

#include "qt/program_icon.h"
#include "qt/utf8_qstring.h"

namespace tindrel {

QString BoxText(std::string_view text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

void QtMessageBoxes::Show(std::string_view text, std::optional<std::string> caption,
                          uint32_t style) {
  constexpr uint32_t kIconBits = 0xF0;
  const bool exclamation = (style & kIconBits) == kMbIconExclamation;
  {
    QMessageBox box(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    ToQString(caption.value_or(applicationTitle_)), BoxText(text),
                    QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);
    // Through Qt, as it shows the box: a box is no start-up's work.
    box.setWindowIcon(ProgramIcon());
    box.exec();
  }
  // As on Windows, the owner window gets the focus back, even without a
  // window manager to hand it over.
  if (owner_ && owner_->isVisible()) owner_->activateWindow();
}

}  // namespace tindrel
