#include <X11/Xlib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "blink/lock_keys.h"
#include "server_probe.h"
#include "shared_display.h"
#include "x11/x11_keyboard.h"

namespace tindrel {
namespace {

using testing::ServerProbe;
using testing::SharedDisplay;
using KeyEvent = SharedDisplay::KeyEvent;

// The server reports the keys the keyboard sends to the focused window, a
// window of the front end that lent the connection. The keyboard claims
// those reports, so that the front end can drop them, and never a key that
// came from anywhere else, such as the user's own press of the same lock.
TEST(KeyEchoTest, TheKeyboardClaimsTheReportsOfItsOwnKeysOnly) {
  SharedDisplay shared;
  Display* display = shared.Display();
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
  XSelectInput(display, window, KeyPressMask | KeyReleaseMask);
  XMapWindow(display, window);
  XSync(display, False);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  X11Keyboard keyboard(display);
  LockKeys keys(keyboard);
  ServerProbe elsewhere;
  shared.PassEventsTo(keyboard);

  const KeyEvent ownPress{true, true}, ownRelease{false, true};
  const KeyEvent otherPress{true, false}, otherRelease{false, false};
  keys.ToggleLock(Lock::Caps);
  EXPECT_THAT(shared.PassEventsTo(keyboard), ::testing::ElementsAre(ownPress, ownRelease));
  elsewhere.SendKeyEvent("Caps_Lock", true);
  elsewhere.SendKeyEvent("Caps_Lock", false);
  EXPECT_THAT(shared.PassEventsTo(keyboard), ::testing::ElementsAre(otherPress, otherRelease));
  // Its own keys again, after keys from elsewhere came between.
  keys.ToggleLock(Lock::Caps);
  elsewhere.SendKeyEvent("Caps_Lock", true);
  elsewhere.SendKeyEvent("Caps_Lock", false);
  EXPECT_THAT(shared.PassEventsTo(keyboard),
              ::testing::ElementsAre(ownPress, ownRelease, otherPress, otherRelease));
}

}  // namespace
}  // namespace tindrel
