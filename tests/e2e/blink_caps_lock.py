#!/usr/bin/env python3
"""The real tindrel, driven from outside like a user, on the X server of
$DISPLAY: Start blinks Caps Lock about every 0.3 s, Stop puts it back, the
first start stores the defaults, and closing ends the program at once, even
inside a pause.

usage: blink_caps_lock.py TINDREL X_PROBE
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]

# Designed rectangles in twips (left, top, width, height), relative to the
# client area; Text21 lies in Frame1 at 120, 570.
PUSH_BUTTON2 = (120, 3330, 7800, 405)
TEXT21 = (120 + 2760, 570 + 255, 4800, 345)
CLIENT_WIDTH, CLIENT_HEIGHT = 8040, 3840

DEFAULTS = {
    "Check1": "1", "Check4": "1",
    "Text1": ".001", "Text2": ".001", "Text3": ".001",
    "Text11": "1000", "Text12": "1000", "Text13": "1000",
    "Text21": "0.3", "Text22": "0.3", "Text23": "0.3",
}


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=30).stdout


def caps_lock_on():
    return run(X_PROBE, "caps").strip() == "1"


class Tindrel:
    """One run of the program with its own config folder."""

    def __init__(self, config_home):
        env = dict(os.environ, XDG_CONFIG_HOME=config_home)
        self.process = subprocess.Popen([TINDREL], env=env)
        self.window = run("xdotool", "search", "--sync", "--onlyvisible",
                          "--name", "^Tindrel$").split()[0]
        geometry = dict(line.split("=") for line in
                        run("xdotool", "getwindowgeometry", "--shell", self.window).split())
        # The window converted twips by the screen's dots per inch; its
        # client size tells the factor.
        self.x_scale = int(geometry["WIDTH"]) / CLIENT_WIDTH
        self.y_scale = int(geometry["HEIGHT"]) / CLIENT_HEIGHT

    def click(self, rectangle):
        left, top, width, height = rectangle
        x = round((left + width / 2) * self.x_scale)
        y = round((top + height / 2) * self.y_scale)
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def type_into(self, rectangle, text):
        run("xdotool", "windowfocus", "--sync", self.window)
        self.click(rectangle)
        run("xdotool", "key", "ctrl+a")
        run("xdotool", "type", text)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def settings(config_home):
    values = {}
    with open(os.path.join(config_home, "Quenvar", "Tindrel.conf"), encoding="utf-8") as file:
        for line in file:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                values[key] = value
    return values


def caps_lock_changes(seconds):
    """Times of the Caps Lock changes seen within the seconds."""
    lines = run(X_PROBE, "watch-caps", str(seconds)).splitlines()
    return [float(line.split()[0]) for line in lines[1:]]


class BlinkCapsLock(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.TemporaryDirectory(prefix="tindrel-e2e-")
        self.program = Tindrel(self.config.name)
        self.addCleanup(self.config.cleanup)
        self.addCleanup(self.program.stop)

    def test_first_start_stores_the_defaults(self):
        stored = settings(self.config.name)
        self.assertEqual({key: stored.get(key) for key in DEFAULTS}, DEFAULTS)

    def test_start_blinks_caps_lock_and_stop_puts_it_back(self):
        before = caps_lock_on()
        self.program.click(PUSH_BUTTON2)
        changes = caps_lock_changes(3)
        intervals = [later - earlier for earlier, later in zip(changes, changes[1:])]
        self.assertGreaterEqual(len(changes), 5, changes)
        self.assertTrue(0.25 <= statistics.median(intervals) <= 0.45, intervals)

        self.program.click(PUSH_BUTTON2)
        time.sleep(0.6)
        self.assertEqual(caps_lock_on(), before)
        self.assertIsNone(self.program.process.poll())

    def test_closing_inside_a_pause_ends_the_program_at_once(self):
        self.program.type_into(TEXT21, "30")
        before = caps_lock_on()
        self.program.click(PUSH_BUTTON2)  # toggles Caps Lock, then pauses 30 s
        time.sleep(0.5)
        self.assertNotEqual(caps_lock_on(), before)
        self.assertEqual(settings(self.config.name)["Text21"], "30")

        run(X_PROBE, "close", self.program.window)
        self.assertEqual(self.program.process.wait(timeout=2), 0)
        # Nothing ran after the close: the lock keeps the state it had.
        self.assertNotEqual(caps_lock_on(), before)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
