#!/usr/bin/env python3
"""The real tindrel started where no display can be opened: one line on
stderr that says why, exit status 1, at once, and the settings untouched.

usage: no_display_test.py TINDREL
"""

import os
import subprocess
import sys
import tempfile
import unittest

TINDREL = sys.argv[1]

# DISPLAY (None: unset), QT_QPA_PLATFORM (None: unset), arguments, the line
CASES = [
    (None, None, [], "tindrel: No X display is set (DISPLAY is empty or unset).\n"),
    ("", None, [], "tindrel: No X display is set (DISPLAY is empty or unset).\n"),
    (":4242", None, [], 'tindrel: Cannot open the X display ":4242".\n'),
    (None, None, ["-display", ":4243"], 'tindrel: Cannot open the X display ":4243".\n'),
    (":4242", "xcb", ["--display", ":4243"], 'tindrel: Cannot open the X display ":4243".\n'),
    (None, "wayland", [], 'tindrel: the Qt platform "wayland" cannot open its display.\n'),
    (":4242", None, ["-platform", "wayland"], 'tindrel: the Qt platform "wayland" cannot open its display.\n'),
]

CLEARED = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")


class NoDisplayAtStart(unittest.TestCase):
    def test_says_why_and_fails(self):
        for display, platform, arguments, line in CASES:
            with self.subTest(display=display, platform=platform, arguments=arguments), \
                    tempfile.TemporaryDirectory() as home:
                env = {k: v for k, v in os.environ.items() if k not in CLEARED}
                env["XDG_CONFIG_HOME"] = home
                env["XDG_RUNTIME_DIR"] = home  # no Wayland socket there
                if display is not None:
                    env["DISPLAY"] = display
                if platform is not None:
                    env["QT_QPA_PLATFORM"] = platform
                done = subprocess.run([TINDREL, *arguments], env=env, capture_output=True, text=True,
                                      timeout=10)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stderr, line)
                self.assertEqual(os.listdir(home), [])  # it stopped before touching the settings


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
