// The bare floor of the start-up and memory benchmarks: the least a Qt Widgets
// program does to show a window of tindrel's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.resize(536, 256);
  window.show();
  return application.exec();
}
