#include "qt/style_sheet_check.h"

#include <QWidget>

namespace tindrel {

namespace {

// Qt has no public parser: it only warns when it polishes a widget with a
// sheet it cannot parse, so the check listens for that warning.
bool parseFailed = false;
QtMessageHandler previousHandler = nullptr;

void NoteParseFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("Could not parse stylesheet"))) {
    parseFailed = true;
    return;
  }
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

bool IsValidStyleSheet(const QString& sheet) {
  parseFailed = false;
  previousHandler = qInstallMessageHandler(NoteParseFailure);
  {
    QWidget scratch;
    scratch.setStyleSheet(sheet);
    scratch.ensurePolished();
  }
  qInstallMessageHandler(previousHandler);
  return !parseFailed;
}

}  // namespace tindrel
