#!/usr/bin/env python3
"""Two blinkers on one X server, tindrel-blink beside tindrel-blink or beside
the window: whatever order they start and end in, every lock ends as it was
before the first began (and with tindrel-blink --lights-only, every light
and indicator map too), whatever the runtime folder holds and however each
names the display; one that cannot share says so before it blinks; and a
blinker that was killed stands in no later one's way.

usage: two_blinkers.py TINDREL X_PROBE TINDREL_BLINK LOCK_LIGHTS
"""

import os
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import tindrel_session as session
from waiting import wait_for

TINDREL, X_PROBE, BLINK, LIGHTS = sys.argv[1:5]
# Long enough that the second blinker surely starts while the first keeps
# Caps Lock lit.
PAUSE = "5"


def lights():
    return tuple(int(state) for state in session.run(LIGHTS, "get").split())


def keyboard():
    """Every light, indicator map and locked modifier."""
    return session.run(LIGHTS, "maps"), session.run(LIGHTS, "get"), session.run(LIGHTS, "locked")


class LightWatch:
    """Waits for a light's changes as they happen."""

    def __init__(self, test, light="Caps Lock"):
        self.light = light
        self.process = subprocess.Popen([LIGHTS, "watch"], stdout=subprocess.PIPE, text=True)
        test.addCleanup(self.process.kill)
        assert self.process.stdout.readline() == "ready\n"

    def wait_until(self, lit):
        while not self.process.stdout.readline().startswith(f"{self.light} {int(lit)} "):
            pass


class CommandLine:
    def __init__(self, test, arguments=("--caps",), env=None):
        self.process = subprocess.Popen([BLINK, *arguments, "--pause", PAUSE], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=env)
        test.addCleanup(self.kill)

    def stop(self, test):
        self.process.send_signal(signal.SIGTERM)
        stdout, stderr = self.process.communicate(timeout=10)
        test.assertEqual((self.process.returncode, stdout, stderr), (-signal.SIGTERM, "", ""))

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    close = kill
    # Its locks are back when it has ended.
    end = stop


class Window:
    def __init__(self, test, locks=(("Check1", "Text21"),)):
        home = tempfile.TemporaryDirectory(prefix="tindrel-e2e-")
        test.addCleanup(home.cleanup)
        settings = {"Check4": "1"}  # Return to original state
        for check, pause in locks:
            settings.update({check: "1", pause: PAUSE})
        session.write_settings(home.name, settings)
        self.program = session.Tindrel(TINDREL, home.name)
        test.addCleanup(self.program.stop)
        test.assertEqual(self.program.open_window(), [])
        self.program.click(session.PUSH_BUTTON2)  # Start Blinking

    def stop(self, test):
        self.program.click(session.PUSH_BUTTON2)  # Stop Blinking: puts the locks back

    def close(self):
        self.program.stop()

    def end(self, test):
        """Closes the window as a window manager does: it puts the locks
        back before it ends."""
        session.run(X_PROBE, "close", self.program.window)
        test.assertEqual(self.program.process.wait(timeout=10), 0)


def spoil_the_record():
    """What another client could write under the blinkers' record."""
    session.run("xprop", "-root", "-f", "_TINDREL_BLINKERS", "8s", "-set", "_TINDREL_BLINKERS", "spoilt")


class TwoBlinkers(unittest.TestCase):
    def setUp(self):
        # The blinkers of this test have a runtime folder of their own.
        runtime = tempfile.TemporaryDirectory(prefix="tindrel-runtime-")
        self.addCleanup(runtime.cleanup)
        os.chmod(runtime.name, 0o700)
        self.runtime = runtime.name
        os.environ["XDG_RUNTIME_DIR"] = runtime.name
        session.run(LIGHTS, "set", "0", "0", "0")

    def overlap(self, second_env=None):
        """Two command lines blinking Caps Lock: the second starts while the
        first keeps it lit, the first ends first."""
        session.run(LIGHTS, "set", "0", "0", "0")
        watch = LightWatch(self)
        first = CommandLine(self)
        watch.wait_until(lit=True)
        second = CommandLine(self, env=second_env)  # finds Caps Lock lit by the first
        watch.wait_until(lit=False)  # its first toggle: it is blinking
        first.stop(self)
        second.stop(self)

    def test_they_share_whatever_the_runtime_folder_holds(self):
        display = os.environ["DISPLAY"]
        name = f"tindrel-lights-x11-{display}"

        def missing(folder):
            os.rmdir(folder)

        def a_file(folder):
            os.rmdir(folder)
            open(folder, "w").close()

        def read_only(folder):
            os.chmod(folder, 0o500)

        def store_a_fifo(folder):
            os.mkfifo(os.path.join(folder, name))

        def store_a_folder(folder):
            os.mkdir(os.path.join(folder, name))

        def store_a_link(folder):
            os.symlink("/nonexistent", os.path.join(folder, name))

        for spoil in [missing, a_file, read_only, store_a_fifo, store_a_folder, store_a_link]:
            with self.subTest(spoil.__name__), tempfile.TemporaryDirectory(prefix="tindrel-runtime-") as parent:
                folder = os.path.join(parent, "runtime")
                os.mkdir(folder, 0o700)
                spoil(folder)
                os.environ["XDG_RUNTIME_DIR"] = folder
                self.overlap()
                self.assertEqual(lights(), (0, 0, 0))
                if os.path.isdir(folder):
                    os.chmod(folder, 0o700)

    def test_one_display_under_another_name_is_one_set_of_blinkers(self):
        display = os.environ["DISPLAY"]
        for other in [":0" + display[1:], "unix" + display, display + ".0"]:
            with self.subTest(other):
                self.overlap(dict(os.environ, DISPLAY=other))
                self.assertEqual(lights(), (0, 0, 0))

    def test_a_third_run_joining_after_the_first_ended_puts_back_what_the_first_found(self):
        watch = LightWatch(self)
        a = CommandLine(self)
        watch.wait_until(lit=True)
        b = CommandLine(self)  # finds Caps Lock lit by A
        watch.wait_until(lit=False)
        a.stop(self)
        watch.wait_until(lit=True)  # B blinks on
        c = CommandLine(self)  # finds Caps Lock lit by B
        watch.wait_until(lit=False)
        b.stop(self)
        c.stop(self)
        self.assertEqual(lights(), (0, 0, 0))
        # They met on the display: nothing is left in the runtime folder.
        self.assertEqual(os.listdir(self.runtime), [])

    def test_a_run_that_cannot_share_says_so_before_it_blinks(self):
        watch = LightWatch(self)
        first = CommandLine(self)
        watch.wait_until(lit=True)
        spoil_the_record()
        second = CommandLine(self)
        told, _, _ = select.select([second.process.stderr], [], [], 10)
        self.assertTrue(told, "nothing was told")
        self.assertIn("cannot be shared", second.process.stderr.readline())
        watch.wait_until(lit=False)  # it goes on blinking
        first.stop(self)
        second.stop(self)

        watch = LightWatch(self)
        first = CommandLine(self)
        watch.wait_until(lit=True)
        spoil_the_record()
        window = Window(self)
        box, _ = window.program.wait_for_box()
        session.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
        watch.wait_until(lit=False)  # it goes on blinking
        window.stop(self)
        first.stop(self)

    def test_every_lock_ends_as_it_was_before_the_first_began(self):
        cases = [  # the first, the second, which ends first
            (CommandLine, CommandLine, "first"),
            (CommandLine, CommandLine, "second"),
            (Window, CommandLine, "first"),
            (CommandLine, Window, "first"),
        ]
        for first_kind, second_kind, ends_first in cases:
            with self.subTest(first=first_kind.__name__, second=second_kind.__name__, ends_first=ends_first):
                watch = LightWatch(self)
                first = first_kind(self)
                watch.wait_until(lit=True)
                second = second_kind(self)  # finds Caps Lock lit by the first
                watch.wait_until(lit=False)  # its first toggle: it is blinking
                for blinker in ([first, second] if ends_first == "first" else [second, first]):
                    blinker.stop(self)
                # A window's restore takes its gaps; a command line's is done when it ends.
                wait_for(lambda: lights() == (0, 0, 0), 3)
                self.assertEqual(lights(), (0, 0, 0))
                first.close()
                second.close()

    def test_beside_the_window_a_lights_only_run_leaves_every_light_map_and_lock_as_before(self):
        # Scroll Lock's light is its lock: what each puts back is what the
        # first of them found.
        def lights_only(test):
            return CommandLine(test, ("--lights-only", "--scroll"))

        def window(test):
            return Window(test, locks=(("Check3", "Text23"),))

        for first_kind, second_kind in [(window, lights_only), (lights_only, window)]:
            with self.subTest(first=first_kind.__name__, second=second_kind.__name__):
                session.run(LIGHTS, "set", "0", "0", "0")
                before = keyboard()
                watch = LightWatch(self, "Scroll Lock")
                first = first_kind(self)
                watch.wait_until(lit=True)
                second = second_kind(self)  # finds Scroll Lock lit by the first
                watch.wait_until(lit=False)  # its first toggle: it is blinking
                first.end(self)
                second.end(self)
                self.assertEqual(keyboard(), before)
                first.close()
                second.close()

    def test_a_killed_blinker_leaves_nothing_in_a_later_ones_way(self):
        watch = LightWatch(self)
        killed = CommandLine(self)
        watch.wait_until(lit=True)
        killed.kill()
        # Nothing blinks any more: the next run starts afresh from the light
        # the killed one left.
        result = subprocess.run([BLINK, "--caps", "--times", "1", "--pause", "0.05"], capture_output=True,
                                text=True, timeout=10)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(lights(), (1, 0, 0))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
