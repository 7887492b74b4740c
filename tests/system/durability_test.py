#!/usr/bin/env python3
"""kill -9 of the real tindrel at random moments while a pause field is
typed into: after every kill the settings file is whole and holds either
the value from before the typing or a prefix of what was typed.

usage: durability_test.py TINDREL X_PROBE FIRST_START_SETTINGS KILLS SEED
"""

import random
import subprocess
import sys
import tempfile
import time
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]
KILLS, SEED = int(sys.argv[4]), int(sys.argv[5])
KEY_DELAY_MS = 5
TYPED_LENGTH = 12


class KillWhileTyping(unittest.TestCase):
    def test_every_kill_leaves_a_whole_file_with_a_typed_value(self):
        rng = random.Random(SEED)
        with tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
            before = session.first_start_values(sys.argv[3])["Text21"]
            for kill in range(KILLS):
                typed = f"{kill}." + "".join(rng.choice("0123456789") for _ in range(TYPED_LENGTH))
                program = session.Tindrel(TINDREL, home)
                try:
                    program.open_window()
                    program.select_all_in(session.TEXT21)
                    typist = subprocess.Popen(["xdotool", "type", "--delay", str(KEY_DELAY_MS), typed])
                    time.sleep(rng.uniform(0, TYPED_LENGTH * KEY_DELAY_MS / 1000))
                    program.process.kill()
                    program.process.wait()
                    typist.wait(timeout=10)
                finally:
                    program.stop()
                stored = session.read_settings(home)["Text21"]
                allowed = {before} | {typed[:length] for length in range(1, len(typed) + 1)}
                self.assertIn(stored, allowed, f"kill {kill}: typed {typed!r}")
                before = stored


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
