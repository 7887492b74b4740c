// The least a program does to blink Caps Lock on the X server of $DISPLAY
// and know the lock's state after each toggle: connect, start XKB, find the
// key in the core keyboard map, then per toggle send the press, the release
// and a question of the locked modifiers in one write, wait for the answer,
// and sleep. XCB and the C library alone, no selected events, no signals,
// no clock: the floor of tindrel-blink's CPU and first-toggle rows.
//   bare_xcb_blink TOGGLES PAUSE-SECONDS

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// XCB's XKB header names a field "explicit", a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

constexpr xcb_keysym_t kCapsLockKeysym = 0xffe5;

xcb_keycode_t CapsLockKey(xcb_connection_t* xcb) {
  const xcb_setup_t* setup = xcb_get_setup(xcb);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      xcb, xcb_get_keyboard_mapping(xcb, setup->min_keycode, count), nullptr);
  xcb_keycode_t found = 0;
  if (map != nullptr) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    for (int key = 0; key < count && found == 0; ++key) {
      if (syms[key * map->keysyms_per_keycode] == kCapsLockKeysym)
        found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
    }
    std::free(map);
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bare_xcb_blink TOGGLES PAUSE-SECONDS\n", stderr);
    return 2;
  }
  const long toggles = std::atol(argv[1]);
  const double pause = std::atof(argv[2]);
  xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
  std::free(xcb_xkb_use_extension_reply(xcb, xcb_xkb_use_extension(xcb, 1, 0), nullptr));
  const xcb_keycode_t key = CapsLockKey(xcb);
  if (xcb_connection_has_error(xcb) || key == 0) {
    std::fputs("bare_xcb_blink: no X display with a Caps Lock key\n", stderr);
    return 1;
  }
  const auto whole = static_cast<time_t>(pause);
  const timespec sleep{whole, static_cast<long>((pause - double(whole)) * 1e9)};
  for (long toggle = 0; toggle < toggles; ++toggle) {
    xcb_test_fake_input(xcb, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(xcb, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(
        xcb_xkb_get_state_reply(xcb, xcb_xkb_get_state(xcb, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    if (toggle + 1 < toggles) nanosleep(&sleep, nullptr);
  }
  xcb_disconnect(xcb);
  return 0;
}
