#!/usr/bin/env python3
"""The real tindrel's command line: --help and --version answer without a
display, an argument neither tindrel nor Qt takes is one line and status 2
with no window, and Qt's own options still open the window.

usage: command_line_test.py TINDREL X_PROBE FIRST_START_SETTINGS
       (under tests/tools/with-xvfb)
"""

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


class Refused(unittest.TestCase):
    def test_an_argument_neither_tindrel_nor_qt_takes_is_one_line_and_status_2(self):
        cases = [  # arguments, the line on stderr
            (["--bogus"], 'tindrel: unknown option "--bogus" (see tindrel --help)\n'),
            (["-style", "Fusion", "-x"], 'tindrel: unknown option "-x" (see tindrel --help)\n'),
            (["notes.txt"], 'tindrel: unexpected argument "notes.txt" (see tindrel --help)\n'),
        ]
        for arguments, line in cases:
            with self.subTest(arguments=arguments):
                self.assertEqual(run(arguments, {}), (2, "", line, False))
                self.assertEqual(session.visible_windows(), [])


class QtOptions(unittest.TestCase):
    def test_qt_options_still_open_the_window(self):
        for arguments in [["-style", "Fusion"], ["-display", os.environ["DISPLAY"]]]:
            with self.subTest(arguments=arguments), tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
                program = session.Tindrel(TINDREL, home, arguments=arguments)
                try:
                    self.assertEqual(program.open_window(), [])
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
