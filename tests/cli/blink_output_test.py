#!/usr/bin/env python3
"""What tindrel-blink says and writes when its surroundings fail it: every
line names tindrel-blink, output that cannot be written is a failure, and
closed standard descriptors are no trap.

usage: blink_output_test.py TINDREL_BLINK LOCK_LIGHTS [TEST...]   (under tests/tools/with-xvfb;
LostDisplay kills the server, so it runs alone)
"""

import os
import subprocess
import sys
import unittest

BLINK, LIGHTS = sys.argv[1], sys.argv[2]


class Output(unittest.TestCase):
    def test_output_that_cannot_be_written_ends_with_status_1_and_says_so(self):
        for arguments in [["--status"], ["--help"], ["--version"]]:
            with self.subTest(arguments=arguments):
                result = subprocess.run([BLINK, *arguments], stdout=open("/dev/full", "w"),
                                        stderr=subprocess.PIPE, text=True, timeout=20)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, "tindrel-blink: cannot write the output: No space left on device\n"))

    def test_closed_standard_descriptors_are_no_trap_and_output_nobody_reads_is_a_failure(self):
        # The X connection would take the lowest free descriptor, and the
        # status be written into it.
        closed_output = "tindrel-blink: cannot write the output: Bad file descriptor\n"
        cases = [  # redirection, exit status, stdout, stderr
            (">&-", 1, "", closed_output),
            ("<&- >&- 2>&-", 1, "", ""),
            ("<&- 2>&-", 0, "Caps Lock: ", ""),
        ]
        for redirect, status, stdout, stderr in cases:
            with self.subTest(redirect=redirect):
                result = subprocess.run(["sh", "-c", f'exec "$0" --status --caps {redirect}', BLINK],
                                        stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=20)
                self.assertEqual((result.returncode, result.stdout[:len(stdout)], result.stderr),
                                 (status, stdout, stderr))
        # A run that has nothing to say is no failure.
        result = subprocess.run(["sh", "-c", 'exec "$0" --times 1 --pause 0.01 >&-', BLINK],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=20)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


class Messages(unittest.TestCase):
    def test_a_missing_session_bus_is_told_in_tindrel_blinks_own_words(self):
        environment = dict(os.environ, TINDREL_KEYBOARD="portal",
                           DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bus")
        result = subprocess.run([BLINK, "--times", "1"], capture_output=True, text=True, timeout=20,
                                env=environment)
        self.assertEqual((result.returncode, result.stdout), (1, ""))
        self.assertRegex(result.stderr, r"^tindrel-blink: [^\n]*desktop session bus[^\n]*\n$")
        self.assertNotRegex(result.stderr, r"Tindrel|Start Blinking")


class LostDisplay(unittest.TestCase):
    def test_a_lost_display_ends_the_run_with_a_line_of_its_own(self):
        watch = subprocess.Popen([LIGHTS, "watch"], stdout=subprocess.PIPE, text=True)
        self.assertEqual(watch.stdout.readline(), "ready\n")
        run = subprocess.Popen([BLINK, "--pause", "0.05"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
        watch.stdout.readline()  # the first toggle: it is blinking
        os.kill(int(os.environ["XVFB_PID"]), 15)
        stdout, stderr = run.communicate(timeout=20)
        self.assertEqual((run.returncode, stdout), (1, ""))
        self.assertRegex(stderr, r"^tindrel-blink: lost the connection to the X display :[0-9.]+; ending\.\n$")


if __name__ == "__main__":
    del sys.argv[1:3]
    unittest.main(verbosity=2)
