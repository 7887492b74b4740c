#!/usr/bin/env python3
"""The real tindrel on an X server tells window managers that its window has
a fixed size and no maximize button: its WM_NORMAL_HINTS give one minimum
and maximum size, and its Motif hints leave out maximizing.

usage: window_hints_test.py TINDREL
"""

import sys
import tempfile
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_MAXIMIZE, MWM_DECOR_MAXIMIZE = 0x10, 0x40


def size_hints(window):
    """The program-specified minimum and maximum sizes, as text."""
    lines = session.run("xprop", "-id", window, "WM_NORMAL_HINTS").splitlines()
    return {line.split(":")[0].strip(): line.split(":")[1].strip()
            for line in lines if "program specified" in line}


def motif_hints(window):
    """flags, functions, decorations of _MOTIF_WM_HINTS."""
    text = session.run("xprop", "-id", window, "_MOTIF_WM_HINTS")
    return [int(value, 16) for value in text.split("=")[1].split(",")[:3]]


class WindowHints(unittest.TestCase):
    def test_fixed_size_and_no_maximize(self):
        with tempfile.TemporaryDirectory(prefix="tindrel-hints-") as home:
            program = session.Tindrel(TINDREL, home)
            try:
                program.open_window()
                hints = size_hints(program.window)
                minimum = hints["program specified minimum size"]
                self.assertEqual(hints["program specified maximum size"], minimum)
                flags, functions, decorations = motif_hints(program.window)
                self.assertTrue(flags & MWM_HINTS_FUNCTIONS and flags & MWM_HINTS_DECORATIONS)
                self.assertFalse(functions & MWM_FUNC_MAXIMIZE)
                self.assertFalse(decorations & MWM_DECOR_MAXIMIZE)
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
