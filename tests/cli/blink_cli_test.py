#!/usr/bin/env python3
"""tindrel-blink on the X server of $DISPLAY, its lights set and read from
outside through lock_lights.

usage: blink_cli_test.py TINDREL_BLINK LOCK_LIGHTS
"""

import itertools
import os
import resource
import signal
import subprocess
import sys
import time
import unittest

BLINK, LIGHTS = sys.argv[1], sys.argv[2]
NAMES = ("Caps Lock", "Num Lock", "Scroll Lock")


def lights():
    return tuple(int(state) for state in subprocess.run(
        [LIGHTS, "get"], check=True, capture_output=True, text=True, timeout=10).stdout.split())


def set_lights(states):
    subprocess.run([LIGHTS, "set", *map(str, states)], check=True, timeout=10)
    assert lights() == tuple(states), f"lock_lights could not set {states}"


def blink(*arguments, env=None):
    return subprocess.run([BLINK, *arguments], capture_output=True, text=True, timeout=30, env=env)


class LightWatch:
    """Every change of a lock light while it runs, as (name, state), and the
    server's time of each in ms."""

    def __init__(self):
        self.process = subprocess.Popen([LIGHTS, "watch-to-end"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        assert self.process.stdout.readline() == "ready\n"

    def next_change(self):
        name, state, _ = self.process.stdout.readline().rsplit(" ", 2)
        return name, int(state)

    def changes(self):
        """The changes so far: each that the server made before this call."""
        output = self.process.communicate(timeout=10)[0]
        lines = output.splitlines()
        assert lines[-1:] == ["end"], output
        changes = [line.rsplit(" ", 2) for line in lines[:-1]]
        self.times_ms = [int(ms) for _, _, ms in changes]
        return [(name, int(state)) for name, state, _ in changes]


def alternating(name, start, count):
    """count changes of one light that starts in state start."""
    return [(name, (start + 1 + i) % 2) for i in range(count)]


class CountedRuns(unittest.TestCase):
    def test_times_n_makes_two_changes_per_blink_and_leaves_the_lights_as_they_were(self):
        cases = [  # arguments, lights at the start, the changes expected
            (["--times", "3"], (0, 0, 0), alternating("Caps Lock", 0, 6)),
            (["--times", "3", "--caps"], (1, 1, 0), alternating("Caps Lock", 1, 6)),
            (["--times", "1", "--scroll"], (0, 0, 1), alternating("Scroll Lock", 1, 2)),
            (["--times", "2", "--scroll", "--caps", "--num"], (1, 0, 0),
             [change for round_ in zip(alternating("Caps Lock", 1, 4), alternating("Num Lock", 0, 4),
                                       alternating("Scroll Lock", 0, 4)) for change in round_]),
            # The short forms, grouped, a value joined, and -- ending the options.
            (["-snt1", "--"], (0, 0, 0),
             [change for round_ in zip(alternating("Num Lock", 0, 2), alternating("Scroll Lock", 0, 2))
              for change in round_]),
            (["-c", "-t", "2"], (0, 1, 0), alternating("Caps Lock", 0, 4)),
        ]
        for arguments, start, expected in cases:
            with self.subTest(arguments=arguments, start=start):
                set_lights(start)
                watch = LightWatch()
                result = blink("--pause", "0.05", *arguments)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
                self.assertEqual(watch.changes(), expected)
                self.assertEqual(lights(), start)

    def test_for_ends_in_time_and_restores(self):
        start = (1, 0, 1)
        set_lights(start)
        watch = LightWatch()
        began = time.monotonic()
        result = blink("--for", "1", "--pause", "0.1", "--caps", "--scroll")
        took = time.monotonic() - began
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
        self.assertTrue(0.8 <= took <= 1.2, took)
        self.assertGreaterEqual(len(watch.changes()), 6)
        self.assertEqual(lights(), start)

    def test_keep_leaves_the_lights_as_the_blinking_left_them(self):
        # The one toggle at the start, then the run ends inside its pause.
        for keep, expected in [([], (0, 1, 0)), (["--keep"], (1, 1, 0)), (["-k"], (1, 1, 0))]:
            with self.subTest(keep=keep):
                set_lights((0, 1, 0))
                result = blink("--for", "0.2", "--pause", "0.5", *keep)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(lights(), expected)


class Interrupted(unittest.TestCase):
    def test_a_signal_in_a_pause_ends_the_run_at_once_and_restores_unless_kept(self):
        cases = [  # signal, --keep, lights at the start, lights expected at the end
            (signal.SIGINT, False, (0, 0, 0), (0, 0, 0)),
            (signal.SIGTERM, False, (1, 1, 0), (1, 1, 0)),
            (signal.SIGHUP, False, (0, 1, 1), (0, 1, 1)),
            (signal.SIGTERM, True, (0, 1, 1), (1, 1, 1)),
        ]
        for stop, keep, start, expected in cases:
            with self.subTest(signal=stop.name, keep=keep, start=start):
                set_lights(start)
                watch = LightWatch()
                run = subprocess.Popen([BLINK, "--caps", "--num", "--scroll", "--pause", "5",
                                        *(["--keep"] if keep else [])],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                self.assertEqual(watch.next_change(), ("Caps Lock", 1 - start[0]))
                time.sleep(0.1)  # well inside Caps Lock's pause
                run.send_signal(stop)
                stopped = time.monotonic()
                stdout, stderr = run.communicate(timeout=10)
                self.assertLess(time.monotonic() - stopped, 0.5)
                self.assertEqual((run.returncode, stdout, stderr), (-stop, "", ""))
                watch.changes()
                self.assertEqual(lights(), expected)

    def test_every_signal_that_would_end_it_restores_first_then_ends_by_that_signal(self):
        # The faults' own signals (SEGV, ABRT...) are left out: after them
        # nothing can be trusted to restore. PIPE is ignored on X, so that a
        # lost server is told.
        endings = [signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                   signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU, signal.SIGXFSZ, signal.SIGIO,
                   signal.SIGPWR, signal.SIGRTMIN, signal.SIGRTMAX]
        for stop in endings:
            with self.subTest(signal=stop):
                set_lights((0, 1, 0))
                watch = LightWatch()
                # No core file for QUIT and XCPU.
                run = subprocess.Popen([BLINK, "--caps", "--num", "--pause", "5"],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                       preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
                self.assertEqual(watch.next_change(), ("Caps Lock", 1))
                run.send_signal(stop)
                stdout, stderr = run.communicate(timeout=10)
                self.assertEqual((run.returncode, stdout, stderr), (-stop, "", ""))
                watch.changes()
                self.assertEqual(lights(), (0, 1, 0))


class KeymapWithoutCapsLock(unittest.TestCase):
    def setUp(self):
        subprocess.run(["setxkbmap", "-option", "", "-option", "ctrl:nocaps"], check=True, timeout=10)
        self.addCleanup(subprocess.run, ["setxkbmap", "-option", ""], check=True, timeout=10)

    def test_a_lock_without_a_key_is_told_and_the_others_still_blink(self):
        cases = [  # arguments, exit status, the stderr line expected, the changes expected
            (["--caps", "--num"], 1, "tindrel-blink: Caps Lock has no key in this keyboard map, so it cannot blink. "
             "Its light still blinks with --lights-only.\n", []),
            (["--num"], 0, "", alternating("Num Lock", 0, 2)),
            # What the line promises.
            (["--caps", "--lights-only"], 0, "", alternating("Caps Lock", 0, 2)),
        ]
        set_lights((0, 0, 0))
        for arguments, status, message, expected in cases:
            with self.subTest(arguments=arguments):
                watch = LightWatch()
                result = blink(*arguments, "--times", "1", "--pause", "0.05")
                self.assertEqual((result.returncode, result.stdout, result.stderr), (status, "", message))
                self.assertEqual(watch.changes(), expected)


class Status(unittest.TestCase):
    def test_status_agrees_with_the_server_for_every_state(self):
        for states in itertools.product((0, 1), repeat=3):
            with self.subTest(states=states):
                set_lights(states)
                result = blink("--status")
                expected = "".join(f"{name}: {'on' if on else 'off'}\n" for name, on in zip(NAMES, states))
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, expected, ""))
                self.assertEqual(lights(), states)

    def test_status_of_chosen_locks_only_in_the_usual_order(self):
        set_lights((1, 0, 1))
        cases = [  # arguments, the lines expected
            (["--scroll"], ["Scroll Lock: on"]),
            (["-sn"], ["Num Lock: off", "Scroll Lock: on"]),
            (["--caps", "--caps"], ["Caps Lock: on"]),
        ]
        for arguments, expected in cases:
            with self.subTest(arguments=arguments):
                result = blink("--status", *arguments)
                self.assertEqual((result.returncode, result.stdout.splitlines(), result.stderr), (0, expected, ""))


class CommandLine(unittest.TestCase):
    def test_a_wrong_command_line_names_the_argument_shows_the_usage_and_touches_nothing(self):
        cases = [  # arguments, what the message names
            (["--pause", "0,3"], '"0,3"'),
            (["--pause", "abc"], '"abc"'),
            (["--pause", "-1"], '"-1"'),
            (["--pause", "86400"], '"86400"'),
            (["--pause", "nan"], '"nan"'),
            (["--pause"], "--pause"),
            (["--for", "0"], '"0"'),
            (["--for", "1e999"], '"1e999"'),
            (["--for=", "--caps"], '""'),
            (["--times", "1.5"], '"1.5"'),
            (["--times", "0"], '"0"'),
            (["--times", "99999999999"], '"99999999999"'),
            (["--bogus"], '"--bogus"'),
            (["-x"], '"-x"'),
            (["-cx"], '"-x"'),
            (["-p"], "-p"),
            (["-p", "abc"], '"abc"'),
            (["-t1", "-t", "2"], "-t"),
            (["-S"], '"-S"'),
            (["caps"], '"caps"'),
            (["--", "--caps"], '"--caps"'),
            (["--caps=yes"], "--caps"),
            (["--for", "1", "--times", "2"], "--times"),
            (["-f1", "-t2"], "--times"),
            (["--pause", "1", "--pause", "2"], "--pause"),
            (["--status", "--pause", "1"], "--pause"),
            (["--status", "-k"], "--keep"),
            (["--status", "-l"], "--lights-only"),
            (["--lights-only", "-k"], "--lights-only"),
            (["--lights-only=yes"], "--lights-only"),
            (["--num", "--help"], "--num"),
            (["-h", "-c"], "--caps"),
            (["--version", "--status"], "--status"),
        ]
        set_lights((0, 0, 0))
        for arguments, named in cases:
            with self.subTest(arguments=arguments):
                result = blink(*arguments)
                message, *rest = result.stderr.splitlines()
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertTrue(message.startswith("tindrel-blink: ") and named in message, message)
                self.assertEqual(rest, ["Try 'tindrel-blink --help'."], result.stderr)
                self.assertEqual(lights(), (0, 0, 0))

    def test_a_long_option_a_slip_away_from_one_is_named(self):
        cases = [  # argument, the option suggested (None: none is near enough, or two are)
            ("--time", "--times"),
            ("--tiems", "--times"),
            ("--Pause=0.5", "--pause"),
            ("--stat", "--status"),
            ("--lights-onyl", "--lights-only"),
            ("--bogus", None),
            ("--nu", "--num"),
            ("--x", None),
        ]
        for argument, suggested in cases:
            with self.subTest(argument=argument):
                result = blink(argument)
                message = result.stderr.splitlines()[0]
                self.assertEqual(result.returncode, 2)
                hint = f"; did you mean {suggested}?" if suggested else ""
                name = argument.split("=")[0]
                self.assertEqual(message, f'tindrel-blink: unknown option "{name}"{hint}')

    def test_control_characters_in_an_argument_are_shown_escaped(self):
        cases = [  # arguments, what the message shows of them
            (["--\x1b[31mred"], r'"--\x1b[31mred"'),
            (["--pause", "1\x07\x7f"], r'"1\x07\x7f"'),
            (["line\nbreak"], r'"line\nbreak"'),
            (["\u009b2J"], r'"\xc2\x9b2J"'),
            (["--for", "caf\u00e9"], '"caf\u00e9"'),  # printable text stays as it is
        ]
        for arguments, shown in cases:
            with self.subTest(arguments=arguments):
                result = blink(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertIn(shown, result.stderr.splitlines()[0])
                self.assertFalse([c for c in result.stderr if ord(c) < 0x20 and c != "\n" or 0x7f <= ord(c) <= 0x9f],
                                 result.stderr)

    def test_blanks_around_a_number_are_no_part_of_it(self):
        for arguments in [["-p", " 0.05", "-t", " 1"], ["--pause=0.05\t", "--times=1 "], ["-t\t1", "-p0.05"]]:
            with self.subTest(arguments=arguments):
                watch = LightWatch()
                result = blink(*arguments)
                self.assertEqual((result.returncode, len(watch.changes())), (0, 2), result.stderr)

    def test_numbers_take_a_point_in_every_form(self):
        for pause in ["0.05", ".05", "5e-2", "=0.05"]:
            with self.subTest(pause=pause):
                arguments = ["--pause" + pause] if pause.startswith("=") else ["--pause", pause]
                watch = LightWatch()
                result = blink("--times", "1", *arguments)
                self.assertEqual((result.returncode, len(watch.changes())), (0, 2), result.stderr)
                # One pause and a tick apart, 60 ms; the default pause would make it 310 ms.
                self.assertLess(watch.times_ms[1] - watch.times_ms[0], 200)

    def test_help_and_version_go_to_stdout_in_both_forms(self):
        for long, short, begins in [("--help", "-h", "usage: tindrel-blink [-c]"),
                                    ("--version", "-V", "tindrel-blink 1.")]:
            with self.subTest(argument=long):
                result = blink(long)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertTrue(result.stdout.startswith(begins), result.stdout)
                self.assertEqual(blink(short).stdout, result.stdout)

    def test_help_and_usage_fit_80_columns(self):
        for output in [blink("--help").stdout, blink("--bogus").stderr]:
            for line in output.splitlines():
                self.assertLessEqual(len(line), 80, line)

    def test_without_a_display_one_line_says_why_and_the_status_is_1(self):
        environment = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        for arguments in [[], ["--status"]]:
            with self.subTest(arguments=arguments):
                result = blink(*arguments, env=environment)
                self.assertEqual((result.returncode, result.stdout), (1, ""))
                self.assertRegex(result.stderr, r"^tindrel-blink: .*DISPLAY.*\n$")


if __name__ == "__main__":
    del sys.argv[1:3]
    unittest.main(verbosity=2)
