// The main of the tests whose keyboard talks D-Bus through Qt, which wants
// an application object.
#include <gmock/gmock.h>

#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
