#!/usr/bin/env python3
"""The real tindrel on a Wayland desktop: a private headless GNOME
compositor (mutter), the real xdg-desktop-portal in front of the test portal
backend, which grants or refuses as told and hands the keys to the
compositor. The program's window is on XWayland (Qt's xcb platform), where
the tests click it; it is not told which keyboard to use: the Wayland
session makes it the portal's. wev, holding the keyboard focus, reports the
session's real locked modifiers.

usage: blink_on_wayland.py TINDREL
"""

import os
import statistics
import sys
import tempfile
import time
import unittest

import headless_desktop
import tindrel_session as session
from headless_desktop import CAPS_LOCK, NUM_LOCK
from waiting import wait_for

TINDREL = sys.argv[1]
PAUSE = 0.2  # after each toggle; with both locks ticked a cycle is two pauses and a tick
CYCLE = 2 * PAUSE + 0.01
SETTINGS = {
    "Check1": "1", "Check2": "1", "Check3": "0", "Check4": "1",
    "Text1": ".001", "Text2": ".001", "Text3": ".001",
    "Text21": str(PAUSE), "Text22": str(PAUSE), "Text23": str(PAUSE),
}


def dialogs():
    return [window for window, _, dialog in session.visible_windows() if dialog]


def periods(times):
    """Whole periods (two changes) between the changes of one lock."""
    return [later - earlier for earlier, later in zip(times, times[2:])]


class OnWayland(unittest.TestCase):
    def setUp(self):
        self.desktop = headless_desktop.HeadlessDesktop()
        self.addCleanup(self.desktop.close)
        # xdotool and the program reach XWayland from here on.
        saved = dict(os.environ)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(saved)))
        os.environ.clear()
        os.environ.update(self.desktop.x_env())
        home = tempfile.TemporaryDirectory(prefix="tindrel-wayland-home-")
        self.addCleanup(home.cleanup)
        session.write_settings(home.name, SETTINGS)
        self.program = session.Tindrel(TINDREL, home.name,
                                       {"QT_QPA_PLATFORM": "xcb", "XDG_STATE_HOME": home.name})
        self.addCleanup(self.program.stop)
        self.assertEqual(self.program.open_window(), [])

    def click_start_stop(self):
        self.program.click(session.PUSH_BUTTON2)

    def assert_one_box_then_close_it(self):
        """Exactly one box comes and no other follows it; the program runs on."""
        wait_for(dialogs, 20, "no box")
        time.sleep(1.5)
        boxes = dialogs()
        self.assertEqual(len(boxes), 1, session.visible_windows())
        session.run("xdotool", "windowfocus", "--sync", boxes[0], "key", "Return")
        wait_for(lambda: not dialogs(), 5, "the box stayed")
        time.sleep(1.5)
        self.assertEqual(dialogs(), [])
        self.assertIsNone(self.program.process.poll())

    def assert_blinks(self, changes_each=5):
        """Start was clicked: both locks change at about the set rhythm."""
        watch = self.desktop.start_observer()
        wait_for(lambda: all(len(watch.changes_of(bit)) >= changes_each for bit in (CAPS_LOCK, NUM_LOCK)), 10,
                 f"{changes_each} changes of each lock")
        for bit in (CAPS_LOCK, NUM_LOCK):
            changes = watch.changes_of(bit)
            self.assertAlmostEqual(statistics.median(periods(changes)), 2 * CYCLE, delta=0.12)
        return watch

    def key_presses(self):
        return [line for line in self.desktop.requests() if line.startswith("Key") and line.endswith(" 1")]

    def starts(self):
        return [line for line in self.desktop.requests() if line.startswith("Start")]

    def test_start_blinks_caps_and_num_lock_and_stop_puts_them_back(self):
        self.click_start_stop()
        watch = self.assert_blinks()
        wait_for(watch.current, 5, "no lock on")  # so that Stop has something to put back
        self.click_start_stop()
        # The click took the keyboard from the observer: a new one is told
        # the state. The restore puts each lock back once, so off stays off.
        wait_for(lambda: self.desktop.start_observer().first_state() & (CAPS_LOCK | NUM_LOCK) == 0, 5,
                 "the locks were not put back")
        presses = self.key_presses()
        for code in ("58", "69"):
            self.assertEqual(sum(line.split()[1] == code for line in presses) % 2, 0, presses)
        self.assertEqual(self.starts(), ["Start grant"])

    def test_the_window_works_while_the_desktop_asks_and_blinking_begins_once_granted(self):
        self.desktop.answer_consent("wait")
        self.click_start_stop()
        wait_for(lambda: "Start asks" in self.desktop.requests(), 10, "the desktop was not asked")
        # A changed pause is stored at once: the window handles its events.
        self.program.select_all_in(session.TEXT21)
        session.run("xdotool", "type", "0.20")
        wait_for(lambda: session.read_settings(self.program.config_home)["Text21"] == "0.20", 5,
                 "the window did not take the typing")
        time.sleep(0.5)
        self.assertEqual(self.key_presses(), [])

        self.desktop.answer_consent("grant")
        wait_for(self.key_presses, 5, "no key after the grant")
        self.assertEqual(self.key_presses()[0], "Key 58 1")  # Caps Lock's toggle comes first
        self.assert_blinks()

    def test_a_stop_while_the_desktop_asks_leaves_caps_lock_as_it_was_once_granted(self):
        # The seat has no keyboard before the grant: Caps Lock starts off.
        self.desktop.answer_consent("wait")
        self.click_start_stop()
        wait_for(lambda: "Start asks" in self.desktop.requests(), 10, "the desktop was not asked")
        self.click_start_stop()  # Stop, which puts the locks back
        time.sleep(3 * 0.1 + 0.5)  # the restore's gaps

        self.desktop.answer_consent("grant")
        wait_for(lambda: "Start grant" in self.desktop.requests(), 10, "the grant did not come")

        def keys():
            return [line for line in self.desktop.requests() if line.startswith("Key")]
        wait_for(lambda: len(keys()) >= 4, 5, "the four keys of Start's toggle and Stop's restore")
        self.assertEqual(self.desktop.start_observer().first_state() & CAPS_LOCK, 0, self.desktop.requests())
        self.assertEqual(keys(), ["Key 58 1", "Key 58 0"] * 2)

    def test_a_refusal_is_one_box_and_the_next_start_asks_again(self):
        self.desktop.answer_consent("refuse")
        self.click_start_stop()
        self.assert_one_box_then_close_it()
        self.assertEqual(self.key_presses(), [])
        self.assertEqual(self.starts(), ["Start refuse"])

        self.desktop.answer_consent("grant")
        self.click_start_stop()
        self.assert_blinks()
        self.assertEqual(self.starts(), ["Start refuse", "Start grant"])

    def test_a_missing_portal_is_one_box_and_the_next_start_asks_again(self):
        self.desktop.stop_portal()
        self.click_start_stop()
        self.assert_one_box_then_close_it()

        self.desktop.start_portal()
        self.click_start_stop()
        self.assert_blinks()
        self.assertEqual(self.starts(), ["Start grant"])

    def test_a_portal_gone_while_blinking_is_one_box_and_the_next_start_asks_again(self):
        self.click_start_stop()
        self.assert_blinks()
        self.desktop.stop_portal()
        self.assert_one_box_then_close_it()

        self.desktop.start_portal()
        self.click_start_stop()
        self.assert_blinks()
        self.assertEqual(self.starts(), ["Start grant", "Start grant"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
