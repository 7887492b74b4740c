// The honest floor of the start-up and memory benchmarks: tindrel's own
// window with every designed frame, checkbox, field and button, in the
// designed fonts and with the designed texts, shown bare: no settings,
// keyboard, skin, pointer, icon or program logic behind it.

#include <QApplication>

#include "qt/form1_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  tindrel::Form1Window window;
  window.show();
  return application.exec();
}
