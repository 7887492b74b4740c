#!/usr/bin/env python3
"""Stop on the real tindrel. Inside a long pause it ends the pause, so a
Start right after blinks at once. A click while Stop puts Caps Lock back
(three gaps of 0.1 s) is a click on "Stop Blinking", the caption it was
made on: one more Stop, which does nothing, so a double click on Stop
Blinking stops once. With the return option clear, Stop is done at once,
so the second click of a double click is a Start. The last Stop leaves Caps
Lock as it was at the first Start.

usage: stop_clicks.py TINDREL X_PROBE
"""

import sys
import tempfile
import time
import unittest

import tindrel_session as session
from waiting import wait_for

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]


def caps_lock_on():
    return session.run(X_PROBE, "caps").strip() == "1"


def caps_lock_changes(seconds):
    lines = session.run(X_PROBE, "watch-caps", str(seconds)).splitlines()
    return [float(line.split()[0]) for line in lines[1:]]


class StopClicks(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.TemporaryDirectory(prefix="tindrel-e2e-")
        self.addCleanup(self.config.cleanup)
        self.start_program()

    def start_program(self):
        self.program = session.Tindrel(TINDREL, self.config.name)
        self.addCleanup(self.program.stop)
        self.assertEqual(self.program.open_window(), [])

    def click_button(self, times=1, delay_ms=0):
        """Clicks Start/Stop, several times in one go so the moments hold."""
        left, top, width, height = session.PUSH_BUTTON2
        x = round((left + width / 2) * self.program.x_scale)
        y = round((top + height / 2) * self.program.y_scale)
        session.run("xdotool", "mousemove", "--window", self.program.window, str(x), str(y),
                    "click", "--repeat", str(times), "--delay", str(delay_ms), "1")

    def test_a_start_after_a_stop_inside_a_long_pause_blinks_at_once(self):
        self.program.select_all_in(session.TEXT21)
        session.run("xdotool", "type", "30")
        before = caps_lock_on()
        self.click_button()  # Start: Caps Lock toggles, then a pause of 30 s
        self.assertTrue(wait_for(lambda: caps_lock_on() != before, 5), "no first toggle")
        self.click_button()  # Stop puts Caps Lock back and ends the pause
        self.assertTrue(wait_for(lambda: caps_lock_on() == before, 5), "not put back")
        # The restore goes on through the other locks' gaps of 0.1 s, and a
        # click inside it is ignored; nothing on the X server shows its end.
        time.sleep(0.5)
        self.click_button()  # Start
        # At once, not after what is left of the pause.
        self.assertTrue(wait_for(lambda: caps_lock_on() != before, 5), "no toggle after the second Start")

    def test_a_double_click_on_stop_blinking_stops_once(self):
        before = caps_lock_on()
        self.click_button()  # Start
        self.assertTrue(wait_for(lambda: caps_lock_on() != before, 5), "no first toggle")
        self.click_button(times=2, delay_ms=120)  # Stop, and a click inside its restore
        # The restore may change Caps Lock once; blinking would change it
        # about every 0.3 s.
        changes = caps_lock_changes(1.5)
        self.assertLessEqual(len(changes), 1, changes)
        self.assertEqual(caps_lock_on(), before)
        self.assertIsNone(self.program.process.poll())

    def test_with_the_return_option_clear_a_double_click_stops_and_starts_again(self):
        self.program.stop()
        session.write_settings(self.config.name, {"Check4": 0})
        self.start_program()
        before = caps_lock_on()
        self.click_button()  # Start
        self.assertTrue(wait_for(lambda: caps_lock_on() != before, 5), "no first toggle")
        self.click_button(times=2, delay_ms=120)  # Stop, done at once, and Start
        # Blinking changes Caps Lock about every 0.3 s.
        self.assertGreaterEqual(len(caps_lock_changes(1.5)), 3)
        self.click_button()  # Stop

    def test_the_last_stop_puts_caps_lock_back_after_clicks_at_any_moment(self):
        before = caps_lock_on()
        self.click_button()  # Start
        for delay_ms in (40, 130, 210, 90, 260, 170):
            time.sleep(0.25)
            self.click_button(times=2, delay_ms=delay_ms)  # Stop, Start, or a Stop inside a restore
        time.sleep(0.5)  # a restore the last clicks began ends: its changes are not blinking
        if caps_lock_changes(0.8):
            self.click_button()  # the last Stop
        self.assertTrue(wait_for(lambda: caps_lock_on() == before, 5), "not put back")
        self.assertEqual(caps_lock_changes(0.8), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
