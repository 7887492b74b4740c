#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ports/keyboard.h"

namespace tindrel {

// What the first of the blinking runs on one set of lights found: the lock
// states, and how the lights were driven, where a run that changes that
// (the lights without their locks) told.
struct StartingStates {
  AllLockStates locks{};
  std::string lights;  // opaque to all but the runs that write it
};

// The lock states that the blinking runs on one set of lights put back,
// shared through a file by every process that blinks them: the first run
// records the states it found, and each run that starts while another is
// still blinking takes those instead of the ones it finds (which the other
// has changed). So after any overlap every lock ends as it was before the
// first run began, whatever order the runs end in. How the lights were
// driven is kept the same way, by the first run that brings it.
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
  AllLockStates Join(const AllLockStates& now) { return Join({now, {}}).locks; }
  // The same for a run that also brings how it found the lights driven
  // (`now.lights`, not empty): it gets what the first run that brought
  // that found.
  StartingStates Join(const StartingStates& now);
  // Once the run has put the locks back (or will not).
  void Leave();

 private:
  std::filesystem::path file_;
  int fd_ = -1;
};

}  // namespace tindrel
