#!/usr/bin/env python3
"""The real tindrel losing its X server: it ends within a second with a
clear line on stderr and a failure status, whether it was between blinks
or inside a long pause.

usage: lost_display_test.py TINDREL X_PROBE   (under tests/tools/with-xvfb,
whose server it kills)
"""

import os
import re
import signal
import sys
import tempfile
import time
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]
# Qt's connection notices first, unless the keyboard's does.
LOST_LINE = re.compile(r"The X11 connection broke|lost the connection to the X display")


class LostDisplay(unittest.TestCase):
    def test_killed_server_while_blinking_ends_the_program_at_once(self):
        server = int(os.environ["XVFB_PID"])
        self.assertGreater(server, 1)  # 0 and -1 would reach other processes
        with tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
            # A long pause: the program is asleep in its wait when the server goes.
            session.write_settings(home, {"Text21": "30"})
            program = session.Tindrel(TINDREL, home)
            try:
                program.open_window()
                program.click(session.PUSH_BUTTON2)
                time.sleep(0.5)
                os.kill(server, signal.SIGKILL)
                lost_at = time.monotonic()
                status = program.process.wait(timeout=5)
                took = time.monotonic() - lost_at
                errors = program.process.stderr.read().decode(errors="replace")
            finally:
                program.stop()
        self.assertLess(took, 1.0)
        self.assertNotEqual(status, 0)
        self.assertRegex(errors, LOST_LINE)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
