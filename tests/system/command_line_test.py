#!/usr/bin/env python3
"""The real tindrel's command line: --help and --version answer without a
display, an argument neither tindrel nor Qt takes is one line and status 2
with no window, and Qt's own options still open the window.

usage: command_line_test.py TINDREL X_PROBE FIRST_START_SETTINGS
       (under tests/tools/with-xvfb)
"""

import itertools
import os
import subprocess
import sys
import tempfile
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]


def run(arguments, env_changes):
    """The program's (status, stdout, stderr) and whether it made its
    settings folder."""
    with tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=runtime,
                   **env_changes)
        env = {key: value for key, value in env.items() if value is not None}
        done = subprocess.run([TINDREL, *arguments], env=env, capture_output=True, text=True, timeout=10)
        return done.returncode, done.stdout, done.stderr, os.path.exists(os.path.join(home, "config"))


class Information(unittest.TestCase):
    def test_help_and_version_answer_without_a_display(self):
        no_display = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None}
        cases = [  # arguments, what stdout begins with
            (["--help"], "usage: tindrel "),
            (["-h"], "usage: tindrel "),
            (["-display", ":4242", "--help"], "usage: tindrel "),
            (["--version"], "tindrel 1."),
            (["-V"], "tindrel 1."),
        ]
        for arguments, begins in cases:
            with self.subTest(arguments=arguments):
                status, out, err, touched = run(arguments, no_display)
                self.assertEqual((status, err, touched), (0, "", False))
                self.assertTrue(out.startswith(begins), out)
                self.assertTrue(all(len(line) <= 80 for line in out.splitlines()), out)


    def test_help_that_cannot_be_written_ends_with_status_1_and_says_so(self):
        for argument in ["--help", "--version"]:
            with self.subTest(argument=argument):
                done = subprocess.run([TINDREL, argument], stdout=open("/dev/full", "w"), stderr=subprocess.PIPE,
                                      text=True, timeout=10)
                self.assertEqual((done.returncode, done.stderr),
                                 (1, "tindrel: cannot write the output: No space left on device\n"))


class Refused(unittest.TestCase):
    def test_an_argument_neither_tindrel_nor_qt_takes_is_one_line_and_status_2_with_or_without_a_display(self):
        cases = [  # arguments, the line on stderr
            (["--bogus"], 'tindrel: unknown option "--bogus" (see tindrel --help)\n'),
            (["-style", "Fusion", "-x"], 'tindrel: unknown option "-x" (see tindrel --help)\n'),
            (["notes.txt"], 'tindrel: unexpected argument "notes.txt" (see tindrel --help)\n'),
            (["--version", "extra"], 'tindrel: unexpected argument "extra" (see tindrel --help)\n'),
            (["-h", "-V"], 'tindrel: -V cannot be combined with -h (see tindrel --help)\n'),
            (["-display"], 'tindrel: -display needs a value (see tindrel --help)\n'),
            (["-platform", "xcb", "--style"], 'tindrel: --style needs a value (see tindrel --help)\n'),
            (["--\x1b]0;title\x07"], 'tindrel: unknown option "--\\x1b]0;title\\x07" (see tindrel --help)\n'),
        ]
        no_display = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None}
        for (arguments, line), environment in itertools.product(cases, [{}, no_display]):
            with self.subTest(arguments=arguments, display=not environment):
                self.assertEqual(run(arguments, environment), (2, "", line, False))
                self.assertEqual(session.visible_windows(), [])


class QtOptions(unittest.TestCase):
    def test_qt_options_still_open_the_window(self):
        for arguments in [["-style", "Fusion"], ["-style=Fusion"], ["--display", os.environ["DISPLAY"]]]:
            with self.subTest(arguments=arguments), tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
                program = session.Tindrel(TINDREL, home, arguments=arguments)
                try:
                    self.assertEqual(program.open_window(), [])
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
