#pragma once

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_keyboard.h"
#include "posix/file_settings_store.h"
#include "posix/posix_file_system.h"
#include "posix/local_clock.h"
#include "qt/qt_event_pump.h"
#include "qt/qt_form.h"
#include "qt/qt_message_boxes.h"
#include "qt/qt_skin_framework.h"
#include "shell/application.h"
#include "shell/windows_1252.h"

namespace tindrel::testing {

// The settings file in a folder of the test's own, noting every write.
class RecordingFileStore : public SettingsStore {
 public:
  explicit RecordingFileStore(const std::filesystem::path& folder) : file_(folder) {}

  std::string GetSetting(std::string_view application, std::string_view section,
                         std::string_view key, std::string_view defaultText) override {
    return file_.GetSetting(application, section, key, defaultText);
  }
  void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view text) override {
    if (unexpectedFailure) throw std::runtime_error(*unexpectedFailure);
    writes.emplace_back(key, text);
    file_.SaveSetting(application, section, key, text);
  }

  std::vector<std::pair<std::string, std::string>> writes;
  // A failure the write-through does not expect, with this description.
  std::optional<std::string> unexpectedFailure;

 private:
  FileSettingsStore file_;
};

// Closes each message box soon after it opens, as a user would, noting what
// it showed.
class BoxCloser {
 public:
  struct Box {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
  };

  BoxCloser();

  std::vector<Box> closed;

 private:
  QTimer poll_;
};

// The whole program on the offscreen platform: the real window, pump, clock,
// message boxes, skin component, settings file and file system, with a test
// keyboard and a program folder and user data folder of its own, empty
// until a test fills them.
class LiveWindow {
 public:
  LiveWindow();

  // Form_Load, then the window shown and active.
  void Start();
  // The settings file as a fresh start would read it.
  std::string Stored(std::string_view key);
  Form1Window& Window() { return form.Window(); }
  template <typename Widget = QWidget>
  Widget& Control(std::string_view name) {
    auto* control = qobject_cast<Widget*>(&form.Window().Control(name));
    if (control == nullptr) throw std::logic_error(std::string(name) + " is of another kind");
    return *control;
  }

  // The program folder's file of that relative path, and the data folder's.
  std::filesystem::path ProgramFile(std::string_view relativePath) const;
  std::filesystem::path DataFile(std::string_view relativePath) const;

  QTemporaryDir configFolder;
  QTemporaryDir programFolder;
  QTemporaryDir dataFolder;
  FakeKeyboard keyboard;
  LocalClock clock;
  QtEventPump pump;
  QtForm form;
  QtSkinFramework skin;
  QtMessageBoxes boxes{&form.Window()};
  RecordingFileStore store{configFolder.path().toStdString()};
  PosixFileSystem files;
  Windows1252 codePage;
  Application application;
  BoxCloser boxCloser;
};

// The colour most of the widget's pixels have.
QColor DominantColour(QWidget& widget);

// Waits for the condition while the events run; false when it never came.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 2000);

}  // namespace tindrel::testing
