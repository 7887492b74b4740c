#!/usr/bin/env python3
"""The real tindrel talks to one X display over one connection: its
keyboard uses the window's connection, also when the display is named by
-display rather than DISPLAY.

usage: one_x_connection.py TINDREL X_PROBE
"""

import os
import sys
import tempfile
import unittest

import tindrel_session as session

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]


def connections_of(program):
    return int(session.run(X_PROBE, "clients", str(program.process.pid)))


def caps_lock_changes(seconds):
    return len(session.run(X_PROBE, "watch-caps", str(seconds)).splitlines()) - 1


class OneXConnection(unittest.TestCase):
    def run_program(self, **options):
        home = tempfile.TemporaryDirectory(prefix="tindrel-e2e-")
        self.addCleanup(home.cleanup)
        program = session.Tindrel(TINDREL, home.name, **options)
        self.addCleanup(program.stop)
        self.assertEqual(program.open_window(), [])
        return program

    def test_the_window_and_the_keyboard_share_one_connection(self):
        program = self.run_program()
        self.assertEqual(connections_of(program), 1)
        program.click(session.PUSH_BUTTON2)
        self.assertGreaterEqual(caps_lock_changes(1.5), 3)
        self.assertEqual(connections_of(program), 1)
        program.click(session.PUSH_BUTTON2)

    # DISPLAY names a display that does not exist: only the one named by
    # -display can be blinking.
    def test_the_display_named_by_the_argument_is_the_one_that_blinks(self):
        program = self.run_program(extra_env={"DISPLAY": "unix:4999"},
                                   arguments=["-display", os.environ["DISPLAY"]])
        program.click(session.PUSH_BUTTON2)
        self.assertGreaterEqual(caps_lock_changes(1.5), 3)
        self.assertEqual(program.boxes(), [])
        self.assertEqual(connections_of(program), 1)
        program.click(session.PUSH_BUTTON2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
