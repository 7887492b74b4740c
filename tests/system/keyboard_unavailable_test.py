#!/usr/bin/env python3
"""The real tindrel on an X server without the XTEST extension, which its
keyboard needs: one box at start says so, then the window opens and
everything but the blinking works (help, settings written as they change),
and nothing more is said when Start is pressed.

usage: keyboard_unavailable_test.py TINDREL X_PROBE   (under tests/tools/with-xvfb
started with --xvfb-arg -extension --xvfb-arg XTEST)

Without XTEST, xdotool cannot press keys or click through the server, so
this test sends its clicks as events, and closes boxes as a window
manager's close button does.
"""

import sys
import tempfile
import time
import unittest

import tindrel_session as session

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]

# Designed rectangles in twips, relative to the client area.
PUSH_BUTTON1 = (120, 120, 7800, 405)     # Help
CHECK2 = (120 + 240, 570 + 850, 2355, 255)  # Num Lock's checkbox, in Frame1


def close(window):
    session.run(X_PROBE, "close", window)


def click_by_event(program, rectangle):
    left, top, width, height = rectangle
    x = round((left + width / 2) * program.x_scale)
    y = round((top + height / 2) * program.y_scale)
    session.run("xdotool", "mousemove", "--window", program.window, str(x), str(y))
    session.run("xdotool", "click", "--window", program.window, "1")


class KeyboardUnavailable(unittest.TestCase):
    def test_one_box_then_the_window_works_without_blinking(self):
        with tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
            program = session.Tindrel(TINDREL, home)
            try:
                box, _ = program.wait_for_box()
                self.assertIsNone(program.window)
                close(box)
                self.assertEqual(program.open_window(), [])

                self.assertNotEqual(session.read_settings(home).get("Check2"), "1")
                click_by_event(program, CHECK2)
                time.sleep(0.5)
                self.assertEqual(session.read_settings(home).get("Check2"), "1")

                click_by_event(program, PUSH_BUTTON1)
                help_box, _ = program.wait_for_box()
                close(help_box)

                click_by_event(program, session.PUSH_BUTTON2)  # Start: no key to press, nothing to say
                time.sleep(1)
                self.assertEqual(program.boxes(), [])
                self.assertIsNone(program.process.poll())
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
