/*
 * Lets several runs that blink the lock lights on one X display share the states the first of them
 * found. Each run claims one of kSeats selections on the first screen's root window as its seat,
 * and a 32-bit property on that root holds one bit per lock. Join reads the record and the seat
 * owners under a server grab, then writes the record only when no seat is owned. Leave gives the
 * seat up.
 */
#include "x11/display_blinkers.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "x11/x_display_name.h"
#include "x11/xcb_link.h"

namespace tindrel {

namespace {

// The record's property is of its own type, so that anything else written
// under its name reads as no record: one 32-bit word, a bit per lock.
constexpr std::string_view kRecordName = "_TINDREL_BLINKERS";
// Each seat's name is this prefix followed by its index, from 0 to kSeats - 1.
constexpr std::string_view kSeatPrefix = "_TINDREL_BLINKER_S";

xcb_window_t FirstRoot(xcb_connection_t* xcb) {
  return xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
}

uint32_t Bits(const AllLockStates& states) {
  uint32_t bits = 0;
  // Bit n holds the lock at index n; e.g. locks 0 and 2 on give 0b101 = 5.
  for (size_t lock = 0; lock < kLockCount; ++lock) bits |= states[lock] ? 1u << lock : 0;
  return bits;
}

AllLockStates States(uint32_t bits) {
  AllLockStates states{};
  for (size_t lock = 0; lock < kLockCount; ++lock) states[lock] = (bits & (1u << lock)) != 0;
  return states;
}

// True when the server answered the checked request with an error; only the error's presence is
// kept, and the error itself is freed.
bool Refused(xcb_connection_t* xcb, xcb_void_cookie_t request) {
  xcb_generic_error_t* error = xcb_request_check(xcb, request);
  std::free(error);
  return error != nullptr;
}

}  // namespace

DisplayBlinkers::DisplayBlinkers(const XcbLink& link, TellUser tell)
    : link_(link), tell_(std::move(tell)), root_(FirstRoot(link.get())), namesAsked_(AskNames()) {}

// A borrowed connection outlives its keyboard: XCB would keep answers never
// taken for as long.
DisplayBlinkers::~DisplayBlinkers() {
  if (!namesAsked_) return;
  xcb_discard_reply(link_.get(), namesAsked_->record.sequence);
  for (const xcb_intern_atom_cookie_t& seat : namesAsked_->seats)
    xcb_discard_reply(link_.get(), seat.sequence);
}

DisplayBlinkers::NamesAsked DisplayBlinkers::AskNames() const {
  xcb_connection_t* xcb = link_.get();
  NamesAsked asked{};
  asked.record =
      xcb_intern_atom(xcb, 0, static_cast<uint16_t>(kRecordName.size()), kRecordName.data());
  for (size_t seat = 0; seat < kSeats; ++seat) {
    const std::string name = std::string(kSeatPrefix) + std::to_string(seat);
    asked.seats[seat] = xcb_intern_atom(xcb, 0, static_cast<uint16_t>(name.size()), name.data());
  }
  return asked;
}

void DisplayBlinkers::TakeNames() {
  // The replies asked at construction are used only once. If a Join got no record atom, the next
  // Join asks for the names again.
  const NamesAsked asked = namesAsked_ ? *std::exchange(namesAsked_, std::nullopt) : AskNames();
  const auto atom = [&](xcb_intern_atom_cookie_t cookie) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply =
        link_.Answer(xcb_intern_atom_reply(link_.get(), cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  };
  record_ = atom(asked.record);
  for (size_t seat = 0; seat < kSeats; ++seat) seats_[seat] = atom(asked.seats[seat]);
}

AllLockStates DisplayBlinkers::Join(const FoundByFirst& foundByFirst) {
  Leave();
  xcb_connection_t* xcb = link_.get();
  if (record_ == XCB_ATOM_NONE) TakeNames();
  // The grab, the record read and the owner queries are all sent before any reply is read.
  const xcb_void_cookie_t grabbed = xcb_grab_server_checked(xcb);
  const xcb_get_property_cookie_t recordAsked =
      xcb_get_property(xcb, 0, root_, record_, record_, 0, 1);
  std::array<xcb_get_selection_owner_cookie_t, kSeats> ownersAsked{};
  for (size_t seat = 0; seat < kSeats; ++seat)
    ownersAsked[seat] = xcb_get_selection_owner(xcb, seats_[seat]);

  const ReplyPtr<xcb_get_property_reply_t> record =
      link_.Answer(xcb_get_property_reply(xcb, recordAsked, nullptr));
  std::optional<AllLockStates> recorded;
  // Only a one-word, 32-bit value of the record's own type counts; anything else leaves recorded
  // empty.
  if (record && record->type == record_ && record->format == 32 &&
      xcb_get_property_value_length(record.get()) == 4) {
    recorded = States(*static_cast<const uint32_t*>(xcb_get_property_value(record.get())));
  }
  bool othersBlink = false;
  std::optional<size_t> freeSeat;
  // Any owned seat means another run is blinking; the first unowned seat is the one this run will
  // claim.
  for (size_t seat = 0; seat < kSeats; ++seat) {
    const ReplyPtr<xcb_get_selection_owner_reply_t> owner =
        link_.Answer(xcb_get_selection_owner_reply(xcb, ownersAsked[seat], nullptr));
    if (owner && owner->owner != XCB_WINDOW_NONE) {
      othersBlink = true;
    } else if (!freeSeat) {
      freeSeat = seat;
    }
  }

  // Without the grab another run may join in between.
  bool shared = !Refused(xcb, grabbed);
  AllLockStates states{};
  // Other runs' recorded states take precedence. Otherwise this run counts as first, and sharing
  // holds only if no other run blinks.
  if (othersBlink && recorded) {
    states = *recorded;
  } else {
    shared = shared && !othersBlink;
    states = foundByFirst(recorded);
  }
  std::optional<xcb_void_cookie_t> seated;
  if (freeSeat)
    seated = xcb_set_selection_owner_checked(xcb, root_, seats_[*freeSeat], XCB_CURRENT_TIME);
  std::optional<xcb_void_cookie_t> written;
  // Only a run that finds no seat owned replaces the record.
  if (!othersBlink) {
    const uint32_t bits = Bits(states);
    written = xcb_change_property_checked(xcb, XCB_PROP_MODE_REPLACE, root_, record_, record_, 32,
                                          1, &bits);
  }
  xcb_ungrab_server(xcb);
  xcb_flush(xcb);
  // The seat counts as held only if the server accepted the claim. Without a seat, or with a
  // refused grab or write, the user is told.
  if (seated && !Refused(xcb, *seated)) seat_ = freeSeat;
  if (written && Refused(xcb, *written)) shared = false;
  if ((!seat_ || !shared) && tell_) {
    tell_(
        "The lights' starting states cannot be shared with other runs blinking them on the X "
        "display " +
        QuotedDisplayName(link_.Name().c_str()) +
        ", so a lock may end changed where they overlap.");
  }
  return states;
}

void DisplayBlinkers::Leave() {
  if (!seat_) return;
  // The sync makes sure the release reaches the server before the seat is forgotten.
  xcb_set_selection_owner(link_.get(), XCB_WINDOW_NONE, seats_[*seat_], XCB_CURRENT_TIME);
  link_.Sync();
  seat_.reset();
}

}  // namespace tindrel
