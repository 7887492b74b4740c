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

QT_WAYLAND_PLATFORM = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so"
if os.path.exists(QT_WAYLAND_PLATFORM):
    NO_WAYLAND_LINE = 'tindrel: Cannot open the Wayland display "{}", and no X display is set.\n'
else:
    NO_WAYLAND_LINE = ("tindrel: This Wayland session has no X display, and Qt's Wayland platform is not "
                       "installed: install the package qt6-wayland (or run XWayland).\n")

# A Wayland session with no X display: WAYLAND_DISPLAY (None: unset), XDG_SESSION_TYPE, the line
WAYLAND_CASES = [
    ("wayland-4242", None, NO_WAYLAND_LINE.format("wayland-4242")),
    (None, "wayland", NO_WAYLAND_LINE.format("wayland-0")),
]

CLEARED = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")


class NoDisplayAtStart(unittest.TestCase):
    def assert_says_and_fails(self, variables, arguments, line):
        with tempfile.TemporaryDirectory() as home:
            env = {k: v for k, v in os.environ.items() if k not in CLEARED}
            env["XDG_CONFIG_HOME"] = home
            env["XDG_RUNTIME_DIR"] = home  # no Wayland socket there
            env.update({name: value for name, value in variables.items() if value is not None})
            done = subprocess.run([TINDREL, *arguments], env=env, capture_output=True, text=True, timeout=10)
            self.assertEqual(done.returncode, 1)
            self.assertEqual(done.stderr, line)
            self.assertEqual(os.listdir(home), [])  # it stopped before touching the settings

    def test_says_why_and_fails(self):
        for display, platform, arguments, line in CASES:
            with self.subTest(display=display, platform=platform, arguments=arguments):
                self.assert_says_and_fails({"DISPLAY": display, "QT_QPA_PLATFORM": platform}, arguments, line)

    def test_a_wayland_session_without_a_usable_platform_names_what_is_missing(self):
        for wayland_display, session_type, line in WAYLAND_CASES:
            with self.subTest(wayland_display=wayland_display, session_type=session_type):
                self.assert_says_and_fails({"WAYLAND_DISPLAY": wayland_display, "XDG_SESSION_TYPE": session_type},
                                           [], line)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
