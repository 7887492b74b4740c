// tindrel: blinks the keyboard's lock lights from a small Qt window.

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "posix/file_settings_store.h"
#include "posix/posix_file_system.h"
#include "qt/qt_clock.h"
#include "qt/qt_event_pump.h"
#include "qt/qt_form.h"
#include "qt/qt_message_boxes.h"
#include "shell/application.h"
#include "shell/windows_1252.h"
#include "x11/x11_keyboard.h"

namespace {

// Opened before Qt: without a display Qt would abort, and the keyboard's
// message says what is wrong.
std::unique_ptr<tindrel::X11Keyboard> OpenKeyboard() {
  try {
    return std::make_unique<tindrel::X11Keyboard>();
  } catch (const tindrel::KeyboardUnavailable& failure) {
    std::fprintf(stderr, "tindrel: %s\n", failure.what());
    return nullptr;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tindrel;
  const auto keyboard = OpenKeyboard();
  if (!keyboard) return 1;

  QApplication qtApplication(argc, argv);
  QtForm form;
  QtClock clock;
  QtEventPump pump;
  QtMessageBoxes boxes(&form.Window());
  FileSettingsStore store(FileSettingsStore::DefaultConfigFolder());
  PosixFileSystem files;
  Windows1252 codePage;
  Application application(Platform{
      *keyboard, clock, pump, form, boxes, store, files, codePage,
      QLocale::system().decimalPoint().toStdString(),
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()});
  form.Connect(application);

  // Its reports appear before the window does.
  application.Form_Load();
  form.Window().show();
  return qtApplication.exec();
}
