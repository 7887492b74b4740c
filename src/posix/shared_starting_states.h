#pragma once

#include <filesystem>

#include "ports/keyboard.h"

namespace tindrel {

// The lock states that the blinking runs on one set of lights put back,
// shared through a file by every process that blinks them: the first run
// records the states it found, and each run that starts while another is
// still blinking takes those instead of the ones it finds (which the other
// has changed). So after any overlap every lock ends as it was before the
// first run began, whatever order the runs end in.
//
// A run holds a shared lock on the file while it blinks; the file's
// record counts only while some run holds one. The locks are the kernel's
// (open file description locks), so a killed run lets go with its process
// and leaves nothing that stands in another's way.
class SharedStartingStates {
 public:
  explicit SharedStartingStates(std::filesystem::path file) : file_(std::move(file)) {}
  ~SharedStartingStates() { Leave(); }
  SharedStartingStates(const SharedStartingStates&) = delete;
  SharedStartingStates& operator=(const SharedStartingStates&) = delete;

  // The states to put back for a run that found `now`. Where the file
  // cannot be used, the run is on its own and gets `now`.
  AllLockStates Join(const AllLockStates& now);
  // Once the run has put the locks back (or will not).
  void Leave();

 private:
  std::filesystem::path file_;
  int fd_ = -1;
};

}  // namespace tindrel
