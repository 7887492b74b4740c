#pragma once

#include <xcb/xcb.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ports/keyboard.h"

namespace tindrel {

class XcbLink;

// One sentence for the user about something the keyboard cannot do, told
// where they look; the keyboard goes on without it.
using TellUser = std::function<void(const std::string& sentence)>;

// The runs blinking one X server's lights, whichever program they are (the
// window, tindrel-blink, with or without their locks), meet on the server
// itself: the first records the lock states it found in a property of the
// first screen's root window, and each run that starts while another still
// blinks takes those instead of the ones it finds (which the other has
// changed). So after any overlap every lock ends as it was before the first
// run began, whatever order the runs end in.
//
// A run counts as blinking while it owns one of a few selections, which the
// server gives up itself when the run's connection ends: a killed run
// stands in no later one's way, and no file or display name is involved.
// Joining is done with the server grabbed, so two runs never both find
// themselves first.
class DisplayBlinkers {
 public:
  // tell hears of a run that cannot share its starting states. Asks the
  // names of the record and the seats without waiting: they go out with the
  // connection's next requests, and the first join takes their answers.
  DisplayBlinkers(const XcbLink& link, TellUser tell);
  ~DisplayBlinkers();
  DisplayBlinkers(const DisplayBlinkers&) = delete;
  DisplayBlinkers& operator=(const DisplayBlinkers&) = delete;

  // The states to put back. Where no other run blinks, the server is still
  // grabbed when foundByFirst runs: it is given what the record holds from
  // earlier runs (none where there is no record) and returns the states to
  // record. Where the states cannot be shared, that is told before the run
  // goes on with foundByFirst's.
  using FoundByFirst =
      std::function<AllLockStates(const std::optional<AllLockStates>& leftByEarlierRuns)>;
  AllLockStates Join(const FoundByFirst& foundByFirst);
  // Once the run has put back what it changed (or will not).
  void Leave();

 private:
  static constexpr size_t kSeats = 32;  // runs that can blink at once

  struct NamesAsked {
    xcb_intern_atom_cookie_t record;
    std::array<xcb_intern_atom_cookie_t, kSeats> seats;
  };
  NamesAsked AskNames() const;
  // The names asked first, or asked now where they were taken already.
  void TakeNames();

  const XcbLink& link_;
  TellUser tell_;
  xcb_window_t root_;
  std::optional<NamesAsked> namesAsked_;
  xcb_atom_t record_ = XCB_ATOM_NONE;
  std::array<xcb_atom_t, kSeats> seats_{};
  std::optional<size_t> seat_;  // held while this run blinks
};

}  // namespace tindrel
