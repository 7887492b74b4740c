/*
 * Opens the test's own X connection, gives its event queue to XCB, and passes the events that came
 * to a keyboard while recording the key presses and releases among them.
 */
#include "shared_display.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <stdexcept>

#include "x11/x11_keyboard.h"

namespace tindrel::testing {

SharedDisplay::SharedDisplay() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("the test cannot open $DISPLAY");
  // Events are then read with xcb_poll_for_event, as a toolkit reads them.
  XSetEventQueueOwner(display_, XCBOwnsEventQueue);
}

SharedDisplay::~SharedDisplay() { XCloseDisplay(display_); }

std::vector<SharedDisplay::KeyEvent> SharedDisplay::PassEventsTo(
    X11Keyboard& keyboard, const std::function<void()>& afterEach) {
  // The round trip makes every event sent before it queued before polling.
  XSync(display_, False);
  xcb_connection_t* connection = XGetXCBConnection(display_);
  std::vector<KeyEvent> keyEvents;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
    const bool claimed = keyboard.NoticeEvent(event);
    // The mask clears the bit marking events sent by another client, so those still count as key
    // events.
    const int type = event->response_type & 0x7F;
    if (type == KeyPress || type == KeyRelease) keyEvents.push_back({type == KeyPress, claimed});
    // Each polled event is malloc'd and owned by the caller.
    std::free(event);
    if (afterEach) afterEach();
  }
  return keyEvents;
}

void SharedDisplay::MakeRequests(int count) {
  for (int made = 0; made < count; ++made) XNoOp(display_);
  XFlush(display_);
}

}  // namespace tindrel::testing
