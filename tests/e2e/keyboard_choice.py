#!/usr/bin/env python3
"""The real tindrel picks its keyboard from TINDREL_KEYBOARD: a name it
does not know is told in one box, and the session's keyboard blinks
instead; a known name is taken without a word, whatever the session.

usage: keyboard_choice.py TINDREL X_PROBE
"""

import sys
import tempfile
import unittest

import tindrel_session as session

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]

# environment, boxes before the window
CASES = [
    ({"TINDREL_KEYBOARD": "uinput"}, 1),
    ({"TINDREL_KEYBOARD": "x11", "XDG_SESSION_TYPE": "wayland"}, 0),
    ({"TINDREL_KEYBOARD": ""}, 0),
]


def caps_lock_changes(seconds):
    return len(session.run(X_PROBE, "watch-caps", str(seconds)).splitlines()) - 1


class KeyboardChoice(unittest.TestCase):
    def test_the_named_keyboard_or_the_sessions_blinks(self):
        for environment, boxes in CASES:
            with self.subTest(environment), tempfile.TemporaryDirectory(prefix="tindrel-e2e-") as home:
                program = session.Tindrel(TINDREL, home, extra_env=environment)
                try:
                    self.assertEqual(len(program.open_window()), boxes)
                    program.click(session.PUSH_BUTTON2)
                    self.assertGreaterEqual(caps_lock_changes(1.5), 3)
                    program.click(session.PUSH_BUTTON2)
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
