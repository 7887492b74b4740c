// The keyboard on a toolkit's Xlib display: apart, so that a program
// without one (tindrel-blink) does not load Xlib.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <mutex>

#include "x11/x11_keyboard.h"
#include "x11/xcb_link.h"

namespace tindrel {

namespace {

// The I/O error handler that was installed before ours; never Xlib's
// default, whose report would only repeat ours.
XIOErrorHandler earlierIOErrorHandler = nullptr;

[[noreturn]] int EndOnLostDisplay(Display* display) {
  ReportLostDisplay(DisplayString(display));
  if (earlierIOErrorHandler != nullptr) earlierIOErrorHandler(display);
  _exit(1);
}

// The owner's own Xlib calls may be the first to find the connection gone.
void EndOnLostDisplays() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    // Setting none puts Xlib's default in place, so the next setting
    // returns the default and tells it from a handler of someone else's.
    const XIOErrorHandler earlier = XSetIOErrorHandler(nullptr);
    const XIOErrorHandler xlibDefault = XSetIOErrorHandler(EndOnLostDisplay);
    if (earlier != xlibDefault) earlierIOErrorHandler = earlier;
  });
}

std::unique_ptr<XcbLink> LinkUnder(Display* display) {
  EndOnLostDisplays();
  return std::make_unique<XcbLink>(XGetXCBConnection(display), DisplayString(display),
                                   [display] { EndOnLostDisplay(display); });
}

}  // namespace

X11Keyboard::X11Keyboard(_XDisplay* sharedDisplay, TellUser tell)
    : X11Keyboard(LinkUnder(sharedDisplay), std::move(tell)) {}

}  // namespace tindrel
