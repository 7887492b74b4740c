#!/usr/bin/env python3
"""The real tindrel under a window manager (openbox): the hint shown for a
focused field below the client area goes where the window goes.

usage: unseen_field_hint_test.py TINDREL   (under tests/tools/with-xvfb)
"""

import re
import subprocess
import sys
import tempfile
import unittest

import tindrel_session as session
from waiting import wait_for

TINDREL = sys.argv[1]


def top_left(window):
    """The window's place on the screen, its frame left out."""
    info = session.run("xwininfo", "-id", str(window))
    return tuple(int(re.search(rf"Absolute upper-left {axis}:\s+(-?\d+)", info).group(1)) for axis in "XY")


class HintUnderAWindowManager(unittest.TestCase):
    def setUp(self):
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL)
        self.addCleanup(self.window_manager.wait, timeout=10)
        self.addCleanup(self.window_manager.terminate)
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in session.run("xprop", "-root"), what="window manager")
        home = tempfile.TemporaryDirectory(prefix="tindrel-hint-")
        self.addCleanup(home.cleanup)
        self.program = session.Tindrel(TINDREL, home.name)
        self.addCleanup(self.program.stop)
        self.program.open_window()

    def hints(self):
        """The program's visible windows other than its main window."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.process.pid)],
                               capture_output=True, text=True, timeout=10).stdout.split()
        return [window for window in found if window != self.program.window]

    def hint_offset(self, hint):
        """Where the hint lies from the window's client area."""
        (hint_x, hint_y), (x, y) = top_left(hint), top_left(self.program.window)
        return hint_x - x, hint_y - y

    def test_the_hint_follows_the_window_when_it_moves(self):
        run = session.run
        run("xdotool", "windowactivate", "--sync", self.program.window)
        self.program.click(session.TEXT21)
        run("xdotool", "key", "Tab")  # to Text11, below the client area
        hint = wait_for(self.hints, what="hint")[0]
        offset = self.hint_offset(hint)
        before = top_left(self.program.window)
        run("xdotool", "windowmove", "--sync", self.program.window, str(before[0] + 150), str(before[1] + 90))
        wait_for(lambda: top_left(self.program.window) != before, what="the window moved")
        self.assertEqual(self.hints(), [hint])
        wait_for(lambda: self.hint_offset(hint) == offset, what=f"the hint at {offset} from the moved window")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
