#!/usr/bin/env python3
"""The real tindrel on a keyboard map without a Caps Lock key (setxkbmap
-option ctrl:nocaps or caps:escape): the window opens, Num Lock blinks,
Caps Lock stays as it is, and one box says why, the first time blinking
needs it. When the key comes back while blinking, Caps Lock blinks again.

usage: keymap_without_a_lock.py TINDREL X_PROBE   (under tests/tools/with-xvfb,
whose keymap it changes)
"""

import os
import sys
import tempfile
import unittest

import tindrel_session as session
from waiting import wait_for

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]
SETTINGS = {"Check1": "1", "Check2": "1", "Check4": "1", "Text21": "0.2", "Text22": "0.2"}


def set_keymap_option(option):
    session.run("setxkbmap", "-option", "", "-option", option)


def light_on(lock):
    return session.run(X_PROBE, lock).strip() == "1"


def changes(lock, seconds):
    """How often the lock's light changed within the seconds."""
    return len(session.run(X_PROBE, f"watch-{lock}", str(seconds), timeout=seconds + 10).splitlines()) - 1


class KeymapWithoutCapsLock(unittest.TestCase):
    def setUp(self):
        self.assertIn("XVFB_PID", os.environ, "changes the keymap: run under tests/tools/with-xvfb")
        self.addCleanup(set_keymap_option, "")

    def test_the_other_locks_blink_and_the_user_is_told_once(self):
        for option in ["ctrl:nocaps", "caps:escape"]:
            with self.subTest(option), tempfile.TemporaryDirectory(prefix="tindrel-e2e-") as home:
                set_keymap_option(option)
                session.write_settings(home, SETTINGS)
                program = session.Tindrel(TINDREL, home)
                try:
                    self.assertEqual(program.open_window(), [])  # nothing to say before blinking
                    caps_before, num_before = light_on("caps"), light_on("num")
                    program.click(session.PUSH_BUTTON2)
                    box, _ = program.wait_for_box()
                    session.run("xdotool", "windowfocus", "--sync", box, "key", "Return")

                    self.assertGreaterEqual(changes("num", 2), 4)
                    self.assertEqual(light_on("caps"), caps_before)
                    self.assertEqual(program.boxes(), [])  # told once only

                    set_keymap_option("")  # the key is back
                    self.assertGreaterEqual(changes("caps", 2), 4)
                    self.assertEqual(program.boxes(), [])

                    program.click(session.PUSH_BUTTON2)
                    self.assertTrue(wait_for(lambda: (light_on("caps"), light_on("num")) == (caps_before, num_before), 5),
                                    "not put back")
                    # and it stays so: the blinking has ended
                    self.assertEqual((changes("caps", 0.5), changes("num", 0.5)), (0, 0))
                    self.assertIsNone(program.process.poll())
                finally:
                    program.stop()


    def test_caps_lock_lit_when_its_key_goes_is_put_back_by_stop(self):
        """Read from the server, not through the key that is gone, and put
        back without it."""
        with tempfile.TemporaryDirectory(prefix="tindrel-e2e-") as home:
            set_keymap_option("")
            session.write_settings(home, {"Check1": "1", "Check4": "1", "Text21": "10"})
            program = session.Tindrel(TINDREL, home)
            try:
                self.assertEqual(program.open_window(), [])
                caps_before = light_on("caps")
                program.click(session.PUSH_BUTTON2)  # the first toggle, then a long pause
                self.assertTrue(wait_for(lambda: light_on("caps") != caps_before, 3))
                set_keymap_option("ctrl:nocaps")
                program.click(session.PUSH_BUTTON2)  # Stop, inside the pause
                self.assertTrue(wait_for(lambda: light_on("caps") == caps_before, 3))
                self.assertEqual(program.boxes(), [])
                self.assertIsNone(program.process.poll())
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
