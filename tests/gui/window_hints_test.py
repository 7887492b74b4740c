#!/usr/bin/env python3
"""The real tindrel on an X server tells window managers that its window has
a fixed size and no maximize button: its WM_NORMAL_HINTS give one minimum
and maximum size, and its Motif hints leave out maximizing but keep
minimizing and closing, each with its button; and its
_NET_WM_ICON, and that of its message boxes, offers the icon at every size
it is drawn at.

usage: window_hints_test.py TINDREL
"""

import os
import re
import sys
import tempfile
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]
ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "icons")
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x8, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


def size_hints(window):
    """The program-specified minimum and maximum sizes, as text."""
    lines = session.run("xprop", "-id", window, "WM_NORMAL_HINTS").splitlines()
    return {line.split(":")[0].strip(): line.split(":")[1].strip()
            for line in lines if "program specified" in line}


def motif_hints(window):
    """flags, functions, decorations of _MOTIF_WM_HINTS."""
    text = session.run("xprop", "-id", window, "_MOTIF_WM_HINTS")
    return [int(value, 16) for value in text.split("=")[1].split(",")[:3]]


def icon_sizes(window):
    """The sizes of the images in _NET_WM_ICON: width, height, then the pixels."""
    text = session.run("xprop", "-len", "100000000", "-notype", "-id", window, "32c", "_NET_WM_ICON")
    values = [int(value) for value in text.split("=", 1)[1].replace(",", " ").split()]
    sizes, at = [], 0
    while at < len(values):
        width, height = values[at], values[at + 1]
        sizes.append(width)
        assert width == height, f"an icon of {width} x {height}"
        at += 2 + width * height
    return sorted(sizes)


class WindowHints(unittest.TestCase):
    def test_fixed_size_no_maximize_but_minimize_and_close(self):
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
                self.assertEqual(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_CLOSE), MWM_FUNC_MINIMIZE | MWM_FUNC_CLOSE)
                self.assertTrue(decorations & MWM_DECOR_MINIMIZE)
            finally:
                program.stop()

    def test_every_icon_size_is_offered_by_the_window_and_its_boxes(self):
        drawn = sorted(int(size) for size in re.findall(r"tindrel-(\d+)\.png", " ".join(os.listdir(ICONS))))
        with tempfile.TemporaryDirectory(prefix="tindrel-hints-") as home:
            program = session.Tindrel(TINDREL, home)
            try:
                program.open_window()
                self.assertEqual(icon_sizes(program.window), drawn)
                program.click(session.DESIGNED["PushButton1"])  # the help box
                box, _ = program.wait_for_box()
                self.assertEqual(icon_sizes(box), drawn)
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
