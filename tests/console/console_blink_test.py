#!/usr/bin/env python3
"""tindrel-blink on the text console /dev/tty1 with no display, its lock
flags set and read from outside (KDSKBLED / KDGKBLED). Needs root, as the
console is not this test's own terminal.

usage: console_blink_test.py TINDREL_BLINK
"""

import array
import fcntl
import os
import resource
import signal
import subprocess
import sys
import time
import unittest

from waiting import wait_for

BLINK = sys.argv[1]
CONSOLE = "/dev/tty1"
KDGKBLED, KDSKBLED = 0x4B64, 0x4B65
KDGETLED, KDSETLED = 0x4B31, 0x4B32
LIGHTS_FOLLOW_FLAGS = 0xFF
SCROLL, NUM, CAPS = 0x1, 0x2, 0x4
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "TINDREL_KEYBOARD")


def open_console():
    # Opened afresh each time: the kernel hangs the console up when a
    # program that had it as its terminal ends.
    return os.open(CONSOLE, os.O_RDWR | os.O_NOCTTY)


def read_console(request):
    terminal = open_console()
    try:
        value = array.array("B", [0])
        fcntl.ioctl(terminal, request, value)
        return value[0] & 0x7
    finally:
        os.close(terminal)


def flags():
    return read_console(KDGKBLED)


def lights():
    """What the lights show; the same bits as the flags."""
    return read_console(KDGETLED)


def set_flags(value):
    terminal = open_console()
    try:
        fcntl.ioctl(terminal, KDSKBLED, value)
    finally:
        os.close(terminal)
    assert flags() == value


def text_console_environment(**extra):
    environment = {name: value for name, value in os.environ.items() if name not in DISPLAY_VARIABLES}
    environment.update(extra)
    return environment


def start_blink(*arguments, stdin_path=CONSOLE, environment=None, preexec_fn=None):
    stdin = os.open(stdin_path, os.O_RDWR | os.O_NOCTTY)
    try:
        return subprocess.Popen([BLINK, *arguments], stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, env=environment or text_console_environment(), preexec_fn=preexec_fn)
    finally:
        os.close(stdin)


def run_blink(*arguments, **options):
    process = start_blink(*arguments, **options)
    stdout, stderr = process.communicate(timeout=30)
    return process.returncode, stdout, stderr


class ConsoleFlags(unittest.TestCase):
    def setUp(self):
        self.saved = flags()
        self.addCleanup(set_flags, self.saved)

    def test_status_reads_the_flags_of_the_console(self):
        for start in (0, CAPS, NUM | SCROLL, CAPS | NUM | SCROLL):
            with self.subTest(start=start):
                set_flags(start)
                expected = "".join(f"{name}: {'on' if start & flag else 'off'}\n"
                                   for name, flag in (("Caps Lock", CAPS), ("Num Lock", NUM),
                                                      ("Scroll Lock", SCROLL)))
                self.assertEqual(run_blink("--status"), (0, expected, ""))

    def test_times_blinks_each_chosen_lock_and_leaves_the_flags_as_they_were(self):
        cases = [  # arguments, flags at the start, the locks that blink
            (["--times", "2"], 0, CAPS),
            (["--times", "2", "--num", "--scroll"], CAPS | NUM, NUM | SCROLL),
        ]
        for arguments, start, blinking in cases:
            with self.subTest(arguments=arguments, start=start):
                set_flags(start)
                process = start_blink(*arguments, "--pause", "0.1")
                seen = set()
                while process.poll() is None:
                    seen.add(flags())
                    time.sleep(0.002)
                self.assertEqual((process.returncode, *process.communicate()), (0, "", ""))
                self.assertEqual(flags(), start)
                changed = 0
                for state in seen:
                    changed |= state ^ start
                self.assertEqual(changed, blinking, f"states seen: {sorted(seen)}")

    def test_stop_puts_back_a_lock_that_was_also_pressed_by_hand(self):
        # Read back, not counted: a toggle made by hand while it blinks does
        # not turn the restore round.
        for start in (0, CAPS):
            with self.subTest(start=start):
                set_flags(start)
                process = start_blink("--caps", "--pause", "0.2")
                self.assertTrue(wait_for(lambda: flags() != start, 10, poll=0.002), "no blink seen")
                set_flags(flags() ^ CAPS)
                process.send_signal(signal.SIGTERM)
                process.communicate(timeout=10)
                self.assertEqual(flags(), start)

    def test_signals_that_would_end_it_restore_first_then_end_it_by_that_signal(self):
        for stop in (signal.SIGQUIT, signal.SIGUSR1, signal.SIGALRM, signal.SIGPIPE, signal.SIGRTMIN):
            with self.subTest(signal=stop):
                set_flags(NUM)
                process = start_blink("--caps", "--scroll", "--pause", "5",
                                      preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
                self.assertTrue(wait_for(lambda: flags() != NUM, 10, poll=0.002), "no blink seen")
                process.send_signal(stop)
                self.assertEqual((*process.communicate(timeout=10), process.returncode), ("", "", -stop))
                self.assertEqual(flags(), NUM)

    def test_a_console_that_is_not_its_own_is_one_line_and_left_alone(self):
        set_flags(NUM)

        def become_nobody():
            os.setgroups([])
            os.setgid(65534)
            os.setuid(65534)

        cases = [  # arguments, what the line says cannot be done
            (["--times", "1"], "changed"),
            (["--status"], "read"),
        ]
        for arguments, refused in cases:
            with self.subTest(arguments=arguments):
                status, stdout, stderr = run_blink(*arguments, preexec_fn=become_nobody)
                self.assertEqual((status, stdout), (1, ""))
                self.assertEqual(len(stderr.splitlines()), 1, stderr)
                self.assertIn(CONSOLE, stderr)
                self.assertRegex(stderr, rf"cannot be (\w+ or )?{refused}\b")
                self.assertEqual(flags(), NUM)


def give_lights_back_to_flags():
    terminal = open_console()
    try:
        fcntl.ioctl(terminal, KDSETLED, LIGHTS_FOLLOW_FLAGS)
    finally:
        os.close(terminal)


class LightsOnly(unittest.TestCase):
    def setUp(self):
        # A run killed before this test (or its watchdog) may have left them.
        give_lights_back_to_flags()
        self.saved = flags()
        self.addCleanup(set_flags, self.saved)

    def test_the_lights_blink_the_flags_never_change_and_the_lights_follow_them_again_after(self):
        cases = [  # flags at the start, how the run ends
            (0, "times"),
            (CAPS | SCROLL, "times"),
            (NUM, signal.SIGTERM),
            (0, signal.SIGKILL),
            (CAPS | NUM | SCROLL, signal.SIGKILL),
        ]
        for start, end in cases:
            with self.subTest(start=start, end=end):
                set_flags(start)
                self.assertTrue(wait_for(lambda: lights() == start, 3, poll=0.002))
                arguments = ["--times", "1"] if end == "times" else []
                process = start_blink("--lights-only", "-cns", "--pause", "0.1", *arguments)
                seen_lights, seen_flags = set(), set()
                while process.poll() is None:
                    seen_lights.add(lights())
                    seen_flags.add(flags())
                    if end != "times" and start ^ CAPS in seen_lights:
                        process.send_signal(end)
                process.communicate(timeout=10)
                self.assertEqual(process.returncode, 0 if end == "times" else -end)
                self.assertEqual(seen_flags, {start})
                self.assertIn(start ^ CAPS, seen_lights)
                self.assertTrue(wait_for(lambda: lights() == start, 3, poll=0.002), "the lights were not given back")
                # They follow the flags again.
                set_flags(start ^ NUM)
                self.assertTrue(wait_for(lambda: lights() == start ^ NUM, 3, poll=0.002), "the lights no longer follow the flags")


    def test_beside_another_run_the_flags_never_change_and_the_lights_follow_them_again_after(self):
        # The first blinks Caps Lock once and waits; the second, started
        # meanwhile, blinks all three.
        lights_only, toggling = ["--lights-only"], []
        cases = [  # flags at the start, the first, the second, which ends first and how
            (CAPS, lights_only, lights_only, "first", signal.SIGKILL),
            (NUM, lights_only, lights_only, "second", signal.SIGTERM),
            (0, lights_only, toggling, "first", signal.SIGTERM),
            (SCROLL, toggling, lights_only, "first", signal.SIGTERM),
        ]
        for start, first_kind, second_kind, ends_first, how in cases:
            with self.subTest(start=start, first=first_kind, second=second_kind, ends_first=ends_first, how=how):
                set_flags(start)
                self.assertTrue(wait_for(lambda: lights() == start, 3, poll=0.002))
                first = start_blink(*first_kind, "-c", "--pause", "5")
                self.addCleanup(first.kill)
                self.assertTrue(wait_for(lambda: (flags(), lights()) != (start, start), 3, poll=0.002), "the first did not blink")
                blinked = flags(), lights()
                second = start_blink(*second_kind, "-cns", "--pause", "0.1")
                self.addCleanup(second.kill)
                self.assertTrue(wait_for(lambda: (flags(), lights()) != blinked, 3, poll=0.002), "the second did not blink")
                ending = [first, second] if ends_first == "first" else [second, first]
                for process, signal_number in zip(ending, [how, signal.SIGTERM]):
                    process.send_signal(signal_number)
                    self.assertEqual(process.communicate(timeout=10), ("", ""))
                    self.assertEqual(process.returncode, -signal_number)
                self.assertEqual(flags(), start)
                self.assertTrue(wait_for(lambda: lights() == start, 3, poll=0.002), "the lights were not given back")
                set_flags(start ^ NUM)
                self.assertTrue(wait_for(lambda: lights() == start ^ NUM, 3, poll=0.002), "the lights no longer follow the flags")


class KeyboardChoice(unittest.TestCase):
    def test_the_console_is_taken_only_on_a_text_console_with_no_display(self):
        cases = [  # standard input, variables, whether the console's flags are read
            (CONSOLE, {}, True),
            (CONSOLE, {"TINDREL_KEYBOARD": "console"}, True),
            ("/dev/null", {}, False),
            ("/dev/null", {"TINDREL_KEYBOARD": "console"}, False),
            (CONSOLE, {"DISPLAY": ":4242"}, False),
            (CONSOLE, {"WAYLAND_DISPLAY": "wayland-4242", "TINDREL_KEYBOARD": "x11"}, False),
        ]
        for stdin_path, variables, console in cases:
            with self.subTest(stdin=stdin_path, variables=variables):
                status, stdout, stderr = run_blink(
                    "--status", stdin_path=stdin_path, environment=text_console_environment(**variables))
                if console:
                    self.assertEqual((status, stderr), (0, ""))
                    self.assertIn("Caps Lock: ", stdout)
                else:
                    self.assertEqual((status, stdout), (1, ""))
                    self.assertEqual(len(stderr.splitlines()), 1, stderr)

    def test_without_a_virtual_console_the_line_says_what_is_missing(self):
        status, _, stderr = run_blink("--status", stdin_path="/dev/null",
                                      environment=text_console_environment(TINDREL_KEYBOARD="console"))
        self.assertEqual(status, 1)
        self.assertIn("virtual console", stderr)


if __name__ == "__main__":
    try:
        flags()
    except OSError as error:
        print(f"no text console to test on: {error}")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1])
