#!/usr/bin/env python3
"""The real tindrel started without a usable display: one clear line on
stderr and a failure status, at once.

usage: no_display_test.py TINDREL
"""

import os
import subprocess
import sys
import tempfile
import unittest

TINDREL = sys.argv[1]

# DISPLAY value (None: unset), what the message must say
CASES = [
    (None, "no X display is set"),
    ("", "no X display is set"),
    (":4242", 'Cannot open the X display ":4242"'),
]


class NoDisplayAtStart(unittest.TestCase):
    def test_says_why_and_fails(self):
        for display, message in CASES:
            with self.subTest(display=display), tempfile.TemporaryDirectory() as home:
                env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                env["XDG_CONFIG_HOME"] = home
                if display is not None:
                    env["DISPLAY"] = display
                done = subprocess.run([TINDREL], env=env, capture_output=True, text=True, timeout=10)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertEqual(os.listdir(home), [])  # it stopped before touching the settings


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
