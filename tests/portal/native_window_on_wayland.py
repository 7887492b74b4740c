#!/usr/bin/python3
"""The real tindrel as a native Wayland window (Qt's wayland platform) on a
private headless GNOME compositor (mutter), with the real xdg-desktop-portal
in front of the test portal backend. It is clicked with a pointer of the
compositor's own; wev, holding the keyboard focus, reports the session's
real locked modifiers.

usage: native_window_on_wayland.py TINDREL
"""

import sys
import tempfile
import time
import unittest

import headless_desktop
import tindrel_session as session
from headless_desktop import CAPS_LOCK, NUM_LOCK
from waiting import wait_for
from native_window import NativeTindrel

TINDREL = sys.argv[1]
PAUSE = 0.2
SETTINGS = {
    "Check1": "1", "Check2": "1", "Check3": "0", "Check4": "1",
    "Text21": str(PAUSE), "Text22": str(PAUSE), "Text23": str(PAUSE),
}


class NativeWindow(headless_desktop.OnDesktop):
    desktop_class = headless_desktop.HeadlessDesktop

    def setUp(self):
        self.desktop.answer_consent("grant")
        self.desktop.end("wev")  # it would cover the window
        home = tempfile.TemporaryDirectory(prefix="tindrel-native-home-")
        self.addCleanup(home.cleanup)
        self.home = home.name
        session.write_settings(self.home, SETTINGS)
        self.program = NativeTindrel(TINDREL, self.desktop, self.home)
        self.addCleanup(self.program.stop)
        self.program.open_window()
        self.requests_before = len(self.desktop.requests())

    def requests(self):
        return self.desktop.requests()[self.requests_before:]

    def key_presses(self):
        return [line for line in self.requests() if line.startswith("Key") and line.endswith(" 1")]

    def test_start_blinks_caps_and_num_lock_and_stop_puts_them_back(self):
        self.program.click(session.PUSH_BUTTON2)
        watch = self.desktop.start_observer()
        for bit in (CAPS_LOCK, NUM_LOCK):
            wait_for(lambda: len(watch.changes_of(bit)) >= 3, 10, f"no blinking of {bit:#x}: {watch.snapshot()}")
        self.desktop.end("wev")
        self.program.click(session.PUSH_BUTTON2)
        # Stop's restore is done when the keys sent stop changing.
        wait_for(lambda: len(self.key_presses()) % 2 == 0 and self.settled(), 10, "the restore did not end")
        self.assertEqual(self.desktop.start_observer().first_state() & (CAPS_LOCK | NUM_LOCK), 0)
        self.assertEqual([line for line in self.requests() if line.startswith("Start")], ["Start grant"])

    def settled(self):
        before = len(self.requests())
        time.sleep(4 * 0.1)  # longer than a gap of the restore
        return len(self.requests()) == before

    def test_a_refusal_is_one_box_that_can_be_answered(self):
        self.desktop.answer_consent("refuse")
        self.program.click(session.PUSH_BUTTON2)
        wait_for(lambda: len(self.program.open_toplevels()) == 2, 20, "no box")
        time.sleep(1.0)  # no second box follows
        self.assertEqual(len(self.program.open_toplevels()), 2)
        self.program.answer_box()
        wait_for(lambda: len(self.program.open_toplevels()) == 1, 10, "the box stayed")
        self.assertEqual(self.key_presses(), [])
        self.assertIsNone(self.program.process.poll())

    def test_a_second_start_on_the_other_platform_hands_over(self):
        starts = {  # platform of the second start: how it is run
            "xcb": lambda: session.Tindrel(TINDREL, self.home, dict(self.desktop.x_env(), QT_QPA_PLATFORM="xcb")),
            "wayland": lambda: NativeTindrel(TINDREL, self.desktop, self.home),
        }
        second = starts["xcb"]()
        self.addCleanup(second.stop)
        self.assertEqual(second.process.wait(timeout=20), 0)
        self.assertIsNone(self.program.process.poll())
        self.assertEqual(len(self.program.open_toplevels()), 1)

        self.program.stop()
        first = starts["xcb"]()
        self.addCleanup(first.stop)
        first.open_window()
        second = starts["wayland"]()
        self.addCleanup(second.stop)
        self.assertEqual(second.process.wait(timeout=20), 0)
        self.assertEqual(second.open_toplevels(), [])
        self.assertIsNone(first.process.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
