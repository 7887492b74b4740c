/*
 * Start-up runs in a fixed order: command line, display, Qt's leftover arguments, single-instance
 * check, platform objects, Application, then Form_Load, show and the event loop. Held-back
 * settings are written when exec returns or by the quick_exit hook, whichever comes first.
 */
#include "qt/tindrel_program.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "keyboard_choice/keyboard_choice.h"
#include "posix/file_settings_store.h"
#include "posix/posix_file_system.h"
#include "posix/xdg_folders.h"
#include "qt/close_on_signals.h"
#include "qt/no_display_exit.h"
#include "qt/program_arguments.h"
#include "posix/local_clock.h"
#include "qt/qt_form.h"
#include "qt/qt_message_boxes.h"
#include "qt/qt_skin_framework.h"
#include "qt/qt_x_connection.h"
#include "qt/single_instance.h"
#include "shell/application.h"
#include "shell/windows_1252.h"

namespace tindrel {

namespace {

// Without a display Qt would abort; the program ends with a line saying why.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char* argv[]) {
  // noDisplay lives only while the QApplication is made.
  const NoDisplayExit noDisplay(NoDisplayLine(argc, argv));
  return std::make_unique<QApplication>(argc, argv);
}

// The window's close ends the process without unwinding (quick_exit):
// the settings changes held back while another process kept the folder
// locked are written then.
FileSettingsStore* closingStore = nullptr;

void WriteHeldBackSettings() {
  if (closingStore != nullptr) closingStore->WriteHeldBack();
}

}  // namespace

int RunTindrel(int argc, char* argv[], EventPump& pump) {
  if (const auto status = ReadCommandLine(argc, argv, stdout, stderr)) return *status;
  const auto qtApplication = OpenDisplay(argc, argv);
  // Checked after the QApplication exists, because its constructor removes the arguments Qt takes
  // from argc and argv.
  if (const auto status = RefuseLeftOverArguments(argc, argv, stderr)) return *status;
  SingleInstance instance;
  // A second start ends here, before any window or settings file is touched.
  if (const auto status = instance.HandOverIfRunning()) return *status;
  QtForm form;
  QtSkinFramework skin;
  LocalClock clock;
  // Boxes are owned by the form's window and return the focus to it.
  QtMessageBoxes boxes(&form.Window());
  QtXConnection xConnection;
  const auto keyboard = ChooseKeyboard(KeyboardEnvironment::OfThisProcess(), {&xConnection}, boxes);
  FileSettingsStore store(FileSettingsStore::DefaultConfigFolder());
  closingStore = &store;
  // The hook is registered only after closingStore points at a live store.
  std::at_quick_exit(WriteHeldBackSettings);
  PosixFileSystem files;
  Windows1252 codePage;
  Application application(
      Platform{*keyboard, clock, pump, form, skin, boxes, store, files, codePage,
               QLocale::system().decimalPoint().toStdString(),
               QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
               DataHome() / "tindrel"});
  form.Connect(application);
  instance.BringForwardOnRequest(form.Window());
  const CloseOnSignals closeOnSignals(form.Window());

  // Its reports appear before the window does.
  application.Form_Load();
  form.Window().show();
  const int status = qtApplication->exec();
  WriteHeldBackSettings();
  // Cleared before store leaves scope, so a later quick_exit never reaches a destroyed store.
  closingStore = nullptr;
  return status;
}

}  // namespace tindrel
