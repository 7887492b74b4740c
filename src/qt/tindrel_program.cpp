#include "qt/tindrel_program.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "posix/file_settings_store.h"
#include "posix/posix_file_system.h"
#include "qt/qt_clock.h"
#include "qt/qt_form.h"
#include "qt/qt_message_boxes.h"
#include "qt/qt_skin_framework.h"
#include "qt/user_data_folder.h"
#include "shell/application.h"
#include "shell/windows_1252.h"
#include "single_instance/single_instance.h"
#include "x11/x11_keyboard.h"

namespace tindrel {

namespace {

// Opened before Qt: without a display Qt would abort, and the keyboard's
// message says what is wrong.
std::unique_ptr<X11Keyboard> OpenKeyboard() {
  try {
    return std::make_unique<X11Keyboard>();
  } catch (const KeyboardUnavailable& failure) {
    std::fprintf(stderr, "tindrel: %s\n", failure.what());
    return nullptr;
  }
}

}  // namespace

int RunTindrel(int argc, char* argv[], EventPump& pump) {
  const auto keyboard = OpenKeyboard();
  if (!keyboard) return 1;

  QApplication qtApplication(argc, argv);
  SingleInstance instance;
  if (const auto status = instance.HandOverIfRunning()) return *status;
  QtForm form;
  QtSkinFramework skin;
  QtClock clock;
  QtMessageBoxes boxes(&form.Window());
  FileSettingsStore store(FileSettingsStore::DefaultConfigFolder());
  PosixFileSystem files;
  Windows1252 codePage;
  Application application(Platform{
      *keyboard, clock, pump, form, skin, boxes, store, files, codePage,
      QLocale::system().decimalPoint().toStdString(),
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(), UserDataFolder()});
  form.Connect(application);
  instance.BringForwardOnRequest(form.Window());

  // Its reports appear before the window does.
  application.Form_Load();
  form.Window().show();
  return qtApplication.exec();
}

}  // namespace tindrel
