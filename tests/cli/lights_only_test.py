#!/usr/bin/env python3
"""tindrel-blink --lights-only on the X server of $DISPLAY: the lights
blink, the locked modifiers never change, typed text keeps its case, and
every indicator map and light is as before afterwards, however the run
ends (even by SIGKILL, through its watchdog), also when it takes turns
with another run blinking the same lights, with or without their locks;
a keyboard map the user loads meanwhile stays, and a run after one killed
with its watchdog puts back what they left.

usage: lights_only_test.py TINDREL_BLINK LOCK_LIGHTS [TEST...]   (under tests/tools/with-xvfb)
"""

import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from waiting import wait_for

BLINK, LIGHTS = sys.argv[1], sys.argv[2]


def ask(*command):
    return subprocess.run([LIGHTS, *command], check=True, capture_output=True, text=True, timeout=10).stdout


def keyboard():
    """Everything that must be as before: maps, lights, locked modifiers."""
    return ask("maps"), ask("get"), ask("locked")


def set_lights(caps, num, scroll):
    subprocess.run([LIGHTS, "set", str(caps), str(num), str(scroll)], check=True, timeout=10)


class Watch:
    """A lock_lights watch running in the background: its lines as they come."""

    def __init__(self, command):
        self.process = subprocess.Popen([LIGHTS, command], stdout=subprocess.PIPE, text=True)
        assert self.process.stdout.readline() == "ready\n"
        self.lines = []
        self.changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.strip())
                self.changed.notify_all()

    def wait_for(self, wanted, timeout=10):
        """Waits until a line starting with wanted has come; True if it did."""
        return self.wait_for_after(0, wanted, timeout=timeout)

    def wait_for_after(self, seen, wanted, timeout=10):
        """Waits until a line starting with wanted has come after the first
        seen lines; True if it did."""
        with self.changed:
            return self.changed.wait_for(lambda: any(line.startswith(wanted) for line in self.lines[seen:]), timeout)

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()


def set_keymap_option(option):
    subprocess.run(["setxkbmap", "-option", "", "-option", option], check=True, timeout=10)


def watchdog_of(process):
    with open(f"/proc/{process.pid}/task/{process.pid}/children") as children:
        return int(children.read().split()[0])


def blink(*arguments):
    return blink_with("--lights-only", *arguments)


def blink_with(*arguments):
    return subprocess.Popen([BLINK, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


class LightsOnly(unittest.TestCase):
    def start_watching(self, command):
        watch = Watch(command)
        self.addCleanup(watch.stop)
        return watch

    def assert_locks_never_changed(self, locked):
        time.sleep(0.05)  # a late event on its way
        self.assertEqual(locked.lines, [], "the locked modifiers changed")

    def test_the_lights_blink_and_text_keeps_its_case_while_caps_lock_shines(self):
        set_lights(0, 0, 0)
        before = keyboard()
        locked, lights = self.start_watching("watch-locked"), self.start_watching("watch")
        process = blink("-cns", "--pause", "0.3")
        self.addCleanup(process.kill)
        self.assertTrue(lights.wait_for("Caps Lock 1"), lights.lines)
        self.assertEqual(ask("get").split()[0], "1")
        self.assertEqual(ask("type"), "a\n")
        self.assertTrue(lights.wait_for("Num Lock 1"), lights.lines)
        self.assertTrue(lights.wait_for("Scroll Lock 1"), lights.lines)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.communicate(timeout=10), ("", ""))
        self.assertEqual(process.returncode, -signal.SIGTERM)
        self.assertEqual(keyboard(), before)
        self.assert_locks_never_changed(locked)

    def test_every_map_and_light_is_as_before_however_the_run_ends(self):
        cases = [  # lights at the start, how the run ends
            ((0, 0, 0), "times"),
            ((1, 1, 1), "times"),
            ((0, 0, 0), signal.SIGINT),
            ((1, 0, 1), signal.SIGTERM),
            ((0, 1, 0), signal.SIGHUP),
            ((0, 0, 0), signal.SIGKILL),
            ((1, 1, 1), signal.SIGKILL),
        ]
        for start, end in cases:
            with self.subTest(start=start, end=end):
                set_lights(*start)
                before = keyboard()
                locked, lights = self.start_watching("watch-locked"), self.start_watching("watch")
                arguments = ["--times", "1"] if end == "times" else []
                process = blink("-cns", "--pause", "0.1", *arguments)
                # Caps Lock, the first to blink, has changed: its map is taken.
                self.assertTrue(lights.wait_for(f"Caps Lock {1 - start[0]}"), lights.lines)
                if end != "times":
                    process.send_signal(end)
                self.assertEqual(process.communicate(timeout=10), ("", ""))
                self.assertEqual(process.returncode, 0 if end == "times" else -end)
                if end == signal.SIGKILL:
                    self.assertTrue(wait_for(lambda: keyboard() == before, 3), "the watchdog did not put the lights back")
                self.assertEqual(keyboard(), before)
                self.assert_locks_never_changed(locked)

    def test_a_keyboard_map_loaded_while_it_blinks_stays(self):
        # The Caps Lock light then shows the second layout.
        set_keymap_option("grp_led:caps")
        self.addCleanup(set_keymap_option, "")
        loaded = ask("maps")
        cases = [  # how the run ends, its pause: taken again at its next blink, or ending before
            (signal.SIGTERM, "0.1"),
            (signal.SIGTERM, "5"),
            (signal.SIGKILL, "0.1"),
            (signal.SIGKILL, "5"),
        ]
        for end, pause in cases:
            with self.subTest(end=end, pause=pause):
                set_keymap_option("")
                set_lights(0, 0, 0)
                self.assertNotEqual(ask("maps"), loaded)
                before = lights_and_locks()
                lights = self.start_watching("watch")
                process = blink("-c", "--pause", pause)
                self.addCleanup(process.kill)
                self.assertTrue(lights.wait_for("Caps Lock 1"), lights.lines)
                set_keymap_option("grp_led:caps")
                if pause == "0.1":
                    seen = len(lights.lines)
                    self.assertTrue(lights.wait_for_after(seen, "Caps Lock 1"), lights.lines)
                process.send_signal(end)
                self.assertEqual(process.communicate(timeout=10), ("", ""))
                self.assertTrue(wait_for(lambda: ask("maps") == loaded, 3), "the loaded map was undone")
                time.sleep(0.3)  # a watchdog's late put back
                self.assertEqual(ask("maps"), loaded)
                # The light the run switched is back too.
                self.assertEqual(lights_and_locks(), before)

    def test_a_run_after_one_killed_with_its_watchdog_puts_back_what_they_took(self):
        set_lights(0, 0, 0)
        before = keyboard()
        lights = self.start_watching("watch")
        killed = blink("-c", "--pause", "5")
        self.addCleanup(killed.kill)
        self.assertTrue(lights.wait_for("Caps Lock 1"), lights.lines)
        os.kill(watchdog_of(killed), signal.SIGKILL)
        killed.kill()
        killed.communicate(timeout=10)
        self.assertNotEqual(ask("maps"), before[0], "nothing was left taken")
        result = subprocess.run([BLINK, "--lights-only", "-c", "--times", "1", "--pause", "0.05"],
                                capture_output=True, text=True, timeout=10)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(keyboard(), before)

    def test_a_keyboard_whose_lights_change_only_with_their_locks_is_one_line_and_nothing_changes(self):
        set_lights(1, 0, 1)
        before = keyboard()
        result = subprocess.run([BLINK, "-l", "--times", "1"], capture_output=True, text=True, timeout=30,
                                env={**os.environ, "TINDREL_KEYBOARD": "portal"})
        self.assertEqual((result.returncode, result.stdout), (1, ""))
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        self.assertIn("cannot blink alone", result.stderr)
        self.assertEqual(keyboard(), before)


def lights_and_locks():
    return ask("get"), ask("locked")


LIGHTS_ONLY, TOGGLING = ["--lights-only"], []


class TakingTurns(unittest.TestCase):
    """The first run blinks one light once and then waits; the second,
    started while it waits, blinks all three. Each puts back, when it ends,
    what the first found; the one left goes on blinking."""

    def setUp(self):
        # The runs of this test meet in a runtime folder of its own.
        runtime = tempfile.TemporaryDirectory(prefix="tindrel-runtime-")
        self.addCleanup(runtime.cleanup)
        os.chmod(runtime.name, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime.name

    def start(self, arguments, watch, first_light):
        """A run, once the change of the light it blinks first is seen."""
        seen = len(watch.lines)
        process = blink_with(*arguments)
        self.addCleanup(process.kill)
        self.assertTrue(watch.wait_for_after(seen, first_light), watch.lines)
        return process

    def end(self, process, how):
        process.send_signal(how)
        self.assertEqual(process.communicate(timeout=10), ("", ""))
        self.assertEqual(process.returncode, -how)

    def test_every_map_light_and_lock_is_as_before_whatever_order_they_end_in(self):
        cases = [  # lights at the start, the first, the second, which ends first and how
            ((0, 0, 0), LIGHTS_ONLY + ["-c"], LIGHTS_ONLY, "first", signal.SIGTERM),
            ((1, 0, 1), LIGHTS_ONLY + ["-c"], LIGHTS_ONLY, "second", signal.SIGTERM),
            ((0, 1, 0), LIGHTS_ONLY + ["-c"], LIGHTS_ONLY, "first", signal.SIGKILL),
            ((1, 1, 1), LIGHTS_ONLY + ["-c"], LIGHTS_ONLY, "second", signal.SIGKILL),
            ((0, 0, 0), LIGHTS_ONLY + ["-s"], TOGGLING, "first", signal.SIGTERM),
            ((1, 0, 0), LIGHTS_ONLY + ["-s"], TOGGLING, "second", signal.SIGTERM),
            ((0, 1, 0), TOGGLING + ["-s"], LIGHTS_ONLY, "first", signal.SIGTERM),
            ((0, 0, 0), TOGGLING + ["-s"], LIGHTS_ONLY, "second", signal.SIGKILL),
        ]
        for start, first_kind, second_kind, ends_first, how in cases:
            with self.subTest(start=start, first=first_kind, second=second_kind, ends_first=ends_first, how=how):
                set_lights(*start)
                before = keyboard()
                locked, lights = Watch("watch-locked"), Watch("watch")
                self.addCleanup(locked.stop)
                self.addCleanup(lights.stop)
                first = self.start([*first_kind, "--pause", "5"], lights,
                                   "Caps Lock" if "-c" in first_kind else "Scroll Lock")
                seen = len(lights.lines)
                second = self.start([*second_kind, "-cns", "--pause", "0.1"], lights, "Caps Lock")
                # It has blinked every light: each is taken, or its lock toggled.
                self.assertTrue(lights.wait_for_after(seen, "Scroll Lock"), lights.lines)
                if ends_first == "first":
                    self.end(first, how)
                    seen = len(lights.lines)
                    self.assertTrue(lights.wait_for_after(seen, "Caps Lock 0") and
                                    lights.wait_for_after(seen, "Caps Lock 1"),
                                    f"the second no longer blinks Caps Lock: {lights.lines}")
                    self.end(second, signal.SIGTERM)
                else:
                    # The first waits out its pause: what the second put
                    # back (or its watchdog) stays.
                    self.end(second, how)
                    self.assertTrue(wait_for(lambda: lights_and_locks() == before[1:], 3), lights_and_locks())
                    self.end(first, signal.SIGTERM)
                self.assertTrue(wait_for(lambda: keyboard() == before, 3), "not all as before")
                self.assertEqual(keyboard(), before)
                if TOGGLING not in (first_kind, second_kind):
                    time.sleep(0.05)  # a late event on its way
                    self.assertEqual(locked.lines, [], "the locked modifiers changed")


if __name__ == "__main__":
    del sys.argv[1:3]
    unittest.main()
