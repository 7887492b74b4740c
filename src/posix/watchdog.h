#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "posix/descriptor.h"

namespace tindrel {

// A small process of its own that outlives this one and puts back what this
// one changed when it ends without doing so itself (SIGKILL, a crash). It
// learns what to put back from the notes sent to it, before each change.
//
// The watchdog keeps its own process group (a Ctrl+C at the terminal is for
// the program, which puts back itself), standard input (a terminal it may
// need) and nothing else: output to /dev/null, so that a caller reading
// the program's output is not kept waiting, and no other descriptor.
class Watchdog {
 public:
  // putBack runs in the watchdog, with every note in the order sent, once
  // this process is gone without having called Done.
  explicit Watchdog(std::function<void(const std::string& notes)> putBack);
  // Done, and waits for the watchdog to end.
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void Note(std::string_view note);
  // Everything is back: the watchdog ends without doing anything.
  void Done();

 private:
  Descriptor toWatchdog_;
  pid_t watchdog_ = -1;
};

}  // namespace tindrel
