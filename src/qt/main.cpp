// tindrel: blinks the keyboard's lock lights from a small Qt window.

#include "qt/qt_event_pump.h"
#include "qt/tindrel_program.h"

int main(int argc, char* argv[]) {
  tindrel::QtEventPump pump;  // sleeps in the dispatcher while nothing happens
  return tindrel::RunTindrel(argc, argv, pump);
}
