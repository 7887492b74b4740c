#include "qt/no_display_exit.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "x11/x_display_name.h"

namespace tindrel {

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

std::string noDisplayLine;
std::vector<HeldMessage> held;
QtMessageHandler earlierHandler = nullptr;

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(noDisplayLine.c_str(), stderr);
    _exit(1);
  }
  held.push_back({type, context.file, context.function, context.category, context.line, text});
}

// Qt takes "--name" for "-name" too.
const char* ArgumentAfter(std::string_view option, int argc, char* argv[]) {
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == option) return argv[i + 1];
  }
  return nullptr;
}

}  // namespace

NoDisplayExit::NoDisplayExit(std::string line) {
  noDisplayLine = std::move(line);
  earlierHandler = qInstallMessageHandler(HoldOrExit);
}

NoDisplayExit::~NoDisplayExit() {
  qInstallMessageHandler(earlierHandler);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                     message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
}

std::string NoDisplayLine(int argc, char* argv[]) {
  const char* platformArgument = ArgumentAfter("-platform", argc, argv);
  const char* platformVariable = std::getenv("QT_QPA_PLATFORM");
  const std::string platform = platformArgument   ? platformArgument
                               : platformVariable ? platformVariable
                                                  : "";
  if (platform.empty() || platform.starts_with("xcb")) {
    return "tindrel: " + UnopenedDisplayReason(ArgumentAfter("-display", argc, argv)) + "\n";
  }
  return "tindrel: the Qt platform \"" + platform + "\" cannot open its display.\n";
}

}  // namespace tindrel
