/*
 * Replaces Qt's message handler while the application is made: any fatal message prints the
 * prepared line and ends the process at once, and every other message is queued with a copy of its
 * context. Destroying the guard puts the earlier handler back and replays the queue through it in
 * order. NoDisplayLine builds the prepared line from -platform, -display, QT_QPA_PLATFORM, DISPLAY
 * and the kind of session.
 */
#include "qt/no_display_exit.h"

#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/environment_variable.h"
#include "common/wayland_session.h"
#include "x11/x_display_name.h"

namespace tindrel {

namespace {

// The context's strings are copied, so a held message does not depend on the caller's pointers.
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
    // _exit leaves at once, without atexit handlers, and the held messages are never shown.
    _exit(1);
  }
  held.push_back({type, context.file, context.function, context.category, context.line, text});
}

// Qt takes "--name" for "-name" too.
const char* ArgumentAfter(std::string_view option, int argc, char* argv[]) {
  // Stops one short of the end, since the option's value must follow it.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    // "--display" becomes "-display"; a single-dash option is left as it is.
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == option) return argv[i + 1];
  }
  return nullptr;
}

bool WaylandPlatformInstalled() {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforms/libqwayland-generic.so"));
}

// In a Wayland session Qt tries its Wayland platform and then XWayland's X
// display: the user needs to know which of the two is missing.
std::string WaylandSessionReason() {
  if (!WaylandPlatformInstalled()) {
    return "This Wayland session has no X display, and Qt's Wayland platform is not installed: "
           "install the "
           "package qt6-wayland (or run XWayland).";
  }
  return "Cannot open the Wayland display \"" + SessionWaylandDisplay() +
         "\", and no X display is set.";
}

}  // namespace

NoDisplayExit::NoDisplayExit(std::string line) {
  noDisplayLine = std::move(line);
  earlierHandler = qInstallMessageHandler(HoldOrExit);
}

NoDisplayExit::~NoDisplayExit() {
  // Restored before the replay, so replayed messages go to the earlier handler and not back into
  // the queue.
  qInstallMessageHandler(earlierHandler);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
}

std::string NoDisplayLine(int argc, char* argv[]) {
  const char* platformArgument = ArgumentAfter("-platform", argc, argv);
  const std::string platform =
      platformArgument ? platformArgument : EnvironmentVariable("QT_QPA_PLATFORM");
  const char* displayArgument = ArgumentAfter("-display", argc, argv);
  // For example, in a Wayland session with no -platform, no -display, and neither QT_QPA_PLATFORM
  // nor DISPLAY set, the line names the missing Wayland platform or display.
  if (platform.empty() && InWaylandSession() && displayArgument == nullptr &&
      EnvironmentVariable("DISPLAY").empty()) {
    return "tindrel: " + WaylandSessionReason() + "\n";
  }
  // An unset platform is handled as xcb is: the line names the X display.
  if (platform.empty() || platform.starts_with("xcb")) {
    return "tindrel: " + UnopenedDisplayReason(displayArgument) + "\n";
  }
  return "tindrel: the Qt platform \"" + platform + "\" cannot open its display.\n";
}

}  // namespace tindrel
