#!/usr/bin/env python3
"""The real tindrel, driven from outside like a user, on the X server of
$DISPLAY: Start blinks Caps Lock about every 0.3 s, Stop puts it back, the
first start stores the defaults, and closing ends the program, even inside a
pause or Stop's restore, and so do the signals a session's end sends: with
"Return to original state" ticked it first puts the locks back.

usage: blink_caps_lock.py TINDREL X_PROBE FIRST_START_SETTINGS
"""

import signal
import statistics
import sys
import tempfile
import unittest

import tindrel_session as session
from waiting import wait_for

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]

DEFAULTS = session.first_start_values(sys.argv[3])


def caps_lock_on():
    return session.run(X_PROBE, "caps").strip() == "1"


def scroll_lock_on():
    return session.run(X_PROBE, "scroll").strip() == "1"


def caps_lock_changes(seconds):
    """Times of the Caps Lock changes seen within the seconds."""
    lines = session.run(X_PROBE, "watch-caps", str(seconds)).splitlines()
    return [float(line.split()[0]) for line in lines[1:]]


class BlinkCapsLock(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.TemporaryDirectory(prefix="tindrel-e2e-")
        self.program = session.Tindrel(TINDREL, self.config.name)
        self.addCleanup(self.config.cleanup)
        self.addCleanup(self.program.stop)
        self.assertEqual(self.program.open_window(), [])  # no message at start-up

    def test_first_start_stores_the_defaults(self):
        stored = session.read_settings(self.config.name)
        self.assertEqual({key: stored.get(key) for key in DEFAULTS}, DEFAULTS)

    def test_start_blinks_caps_lock_and_stop_puts_it_back(self):
        before = caps_lock_on()
        self.program.click(session.PUSH_BUTTON2)
        changes = caps_lock_changes(3)
        intervals = [later - earlier for earlier, later in zip(changes, changes[1:])]
        self.assertGreaterEqual(len(changes), 5, changes)
        self.assertTrue(0.25 <= statistics.median(intervals) <= 0.45, intervals)

        self.program.click(session.PUSH_BUTTON2)
        self.assertTrue(wait_for(lambda: caps_lock_on() == before, 5), "not put back")
        self.assertEqual(caps_lock_changes(0.5), [])  # and it stays so: the blinking has ended
        self.assertIsNone(self.program.process.poll())

    def start_inside_a_pause(self):
        """Starts with a pause of 30 s and waits until Caps Lock has changed;
        returns Caps Lock's state at Start."""
        self.program.select_all_in(session.TEXT21)
        session.run("xdotool", "type", "30")
        before = caps_lock_on()
        self.program.click(session.PUSH_BUTTON2)  # toggles Caps Lock, then pauses 30 s
        self.assertTrue(wait_for(lambda: caps_lock_on() != before, 5))
        self.assertEqual(session.read_settings(self.config.name)["Text21"], "30")
        return before

    def close_inside_a_pause(self):
        """Closes the window inside a pause after Start and waits for the
        end; returns Caps Lock's state at Start."""
        before = self.start_inside_a_pause()
        session.run(X_PROBE, "close", self.program.window)
        self.assertEqual(self.program.process.wait(timeout=2), 0)
        return before

    def test_closing_inside_a_pause_puts_the_locks_back_with_the_return_option(self):
        before = self.close_inside_a_pause()
        self.assertEqual(caps_lock_on(), before)

    def test_the_signals_of_a_session_end_close_it_as_the_close_button_does(self):
        for ending in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=ending.name):
                if self.program.process.poll() is not None:
                    self.program = session.Tindrel(TINDREL, self.config.name)
                    self.addCleanup(self.program.stop)
                    self.assertEqual(self.program.open_window(), [])
                before = self.start_inside_a_pause()
                self.program.process.send_signal(ending)
                self.assertEqual(self.program.process.wait(timeout=2), 0)
                self.assertEqual(caps_lock_on(), before)

    def test_closing_during_the_restore_of_stop_puts_every_lock_back_first(self):
        # Scroll Lock alone, the last one Stop puts back, 0.3 s after the click.
        self.program.stop()
        session.write_settings(self.config.name, {"Check1": "0", "Check2": "0", "Check3": "1",
                                                  "Check4": "1", "Text23": "30"})
        self.program = session.Tindrel(TINDREL, self.config.name)
        self.assertEqual(self.program.open_window(), [])
        before = scroll_lock_on()
        self.program.click(session.PUSH_BUTTON2)  # toggles Scroll Lock, then pauses 30 s
        self.assertTrue(wait_for(lambda: scroll_lock_on() != before, 5))
        self.program.click(session.PUSH_BUTTON2)  # Stop
        session.run(X_PROBE, "close", self.program.window)
        self.assertEqual(self.program.process.wait(timeout=2), 0)
        self.assertEqual(scroll_lock_on(), before)

    def test_closing_inside_a_pause_without_the_return_option_leaves_the_locks(self):
        self.program.click(session.DESIGNED["Check4"])  # clears it
        self.assertTrue(wait_for(lambda: session.read_settings(self.config.name)["Check4"] == "0", 5))
        before = self.close_inside_a_pause()
        self.assertNotEqual(caps_lock_on(), before)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
