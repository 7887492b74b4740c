/*
 * Builds the whole program for the GUI tests and gives them helpers. LiveWindow hands the platform
 * members to Application and connects the form, and Start runs Form_Load and then shows and
 * activates the window. BoxCloser polls every 5 ms for a visible modal message box, records its
 * caption, text and icon, and clicks OK. The remaining helpers resolve paths in the temporary
 * folders, reread the settings file, find a widget's commonest colour, and wait for a condition
 * while events run.
 */
#include "live_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <map>

namespace tindrel::testing {

BoxCloser::BoxCloser() {
  // The poll runs inside the box's own event loop.
  QObject::connect(&poll_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The active modal widget may be absent or of another kind, giving null, or may not be shown
    // yet; the next tick tries again.
    if (box == nullptr || !box->isVisible()) return;
    // Recorded before the click, since clicking OK closes the box.
    closed.push_back({box->windowTitle(), box->text(), box->icon()});
    box->button(QMessageBox::Ok)->click();
  });
  poll_.start(5);
}

LiveWindow::LiveWindow()
    : application(Platform{keyboard, clock, pump, form, skin, boxes, store, files, codePage, ".",
                           programFolder.path().toStdString(), dataFolder.path().toStdString()}) {
  form.Connect(application);
}

void LiveWindow::Start() {
  application.Form_Load();
  Window().show();
  Window().activateWindow();
  if (!QTest::qWaitForWindowActive(&Window())) throw std::runtime_error("window not active");
}

std::filesystem::path LiveWindow::ProgramFile(std::string_view relativePath) const {
  return std::filesystem::path(programFolder.path().toStdString()) / relativePath;
}

std::filesystem::path LiveWindow::DataFile(std::string_view relativePath) const {
  return std::filesystem::path(dataFolder.path().toStdString()) / relativePath;
}

std::string LiveWindow::Stored(std::string_view key) {
  // The "<missing>" default lets a test tell an absent key apart from a stored empty text.
  FileSettingsStore fresh(configFolder.path().toStdString());
  return fresh.GetSetting(kSettingsApplication, kSettingsSection, key, "<missing>");
}

QColor DominantColour(QWidget& widget) {
  const QImage picture = widget.grab().toImage();
  std::map<QRgb, int> counts;
  // Every pixel is counted. On a tie, max_element keeps the first maximum, which is the smallest
  // QRgb in map order.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
  return QColor(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                  return a.second < b.second;
                })->first);
}

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}

}  // namespace tindrel::testing
