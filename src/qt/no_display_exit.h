#pragma once

#include <string>

namespace tindrel {

// While it lives, a Qt platform that cannot open its display ends the
// process with status 1 and the line given, in place of Qt's abort and
// its own lines; any other message Qt gives meanwhile is held back and
// shown when the guard ends. Made just before the QApplication, ended
// just after: only there can no display be found.
class NoDisplayExit {
 public:
  explicit NoDisplayExit(std::string line);
  ~NoDisplayExit();
  NoDisplayExit(const NoDisplayExit&) = delete;
  NoDisplayExit& operator=(const NoDisplayExit&) = delete;
};

// The line for a program started with these arguments and environment:
// it names the X display asked for (-display, else $DISPLAY) unless
// another Qt platform was asked for (-platform, else $QT_QPA_PLATFORM); in
// a Wayland session with no X display it names what is missing.
std::string NoDisplayLine(int argc, char* argv[]);

}  // namespace tindrel
