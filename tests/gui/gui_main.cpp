#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests happens at build time, where there is no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Nothing of the run may touch the user's own settings.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
