#!/usr/bin/env python3
"""Starting tindrel while it runs: the second start ends, and the running
window comes to the front, above a window that covered it. The stacking
order is read from the X server: without a window manager from the root
window's children, under openbox from _NET_CLIENT_LIST_STACKING. A copy
killed with SIGKILL leaves its lock file and socket behind; they must not
stop the next start. Another display is another session.

usage: second_start_test.py TINDREL   (under tests/tools/with-xvfb)
"""

import contextlib
import fcntl
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]
WITH_XVFB = os.path.join(os.path.dirname(session.__file__), "with-xvfb")


def stacking_from_tree():
    """Top-level windows, bottom first, as the server stacks them."""
    tree = session.run("xwininfo", "-root", "-children")
    # xwininfo lists the topmost child first.
    return [int(window, 16) for window in reversed(re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M))]


def stacking_from_window_manager():
    """Managed windows, bottom first, as the window manager says."""
    value = session.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(window, 16) for window in re.findall(r"0x[0-9a-f]+", value)]


# (name, window manager command, how to read the stacking order)
WINDOW_MANAGERS = [
    ("no window manager", None, stacking_from_tree),
    ("openbox", ["openbox", "--sm-disable"], stacking_from_window_manager),
]


def wait_until(condition, what, timeout=10):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"not within {timeout} s: {what}")
        time.sleep(0.05)


def tindrel_windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{session.MAIN_TITLE}$"],
                           capture_output=True, text=True, timeout=10).stdout.split()
    return [int(window) for window in found]


def boxes():
    """(id, caption) of each visible message box."""
    return [(int(window), name) for window, name, dialog in session.visible_windows() if dialog]


@contextlib.contextmanager
def started(command):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield process
    finally:
        process.kill()
        process.wait()


class SecondStart(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="tindrel-instance-")
        self.addCleanup(folder.cleanup)
        self.config_home = os.path.join(folder.name, "config")
        self.runtime = os.path.join(folder.name, "runtime")
        os.mkdir(self.runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = self.runtime

    def start(self):
        tindrel = session.Tindrel(TINDREL, self.config_home)
        self.addCleanup(tindrel.stop)
        tindrel.open_window()
        return tindrel

    def second_start(self, env=None):
        """Runs another tindrel to its end; returns its exit status."""
        result = subprocess.run([TINDREL], env=env, capture_output=True, text=True, timeout=20,
                                check=False)
        return result.returncode, result.stderr

    @contextlib.contextmanager
    def second_start_over_a_cover(self, window, stacking):
        """Covers the window with another, starts tindrel again, and checks
        that this start ended and the window came above the cover, which
        stays until the block ends."""
        with started(["xmessage", "-geometry", "1200x1000+0+0", "cover"]):
            cover = int(session.run("xdotool", "search", "--sync", "--onlyvisible",
                                    "--class", "xmessage").split()[0])
            wait_until(lambda: stacking().index(cover) > stacking().index(window),
                       "the cover lies above the tindrel window")
            status, errors = self.second_start()
            self.assertEqual(status, 0, errors)
            wait_until(lambda: stacking().index(window) > stacking().index(cover),
                       "the tindrel window comes above the cover")
            yield

    def test_second_start_ends_and_raises_the_running_window(self):
        for name, window_manager, stacking in WINDOW_MANAGERS:
            with self.subTest(name), started(window_manager or ["sleep", "infinity"]):
                if window_manager:
                    wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                               session.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                               "the window manager runs")
                first = self.start()
                window = int(first.window)
                with self.second_start_over_a_cover(window, stacking):
                    self.assertEqual(tindrel_windows(), [window])
                    self.assertIsNone(first.process.poll(), "the running tindrel ended")
                first.stop()

    def test_second_start_during_a_start_up_box_brings_the_box_forward(self):
        # An unreadable value: a box reports it before the window opens.
        session.write_settings(self.config_home, {"Check1": "not a number"})
        first = session.Tindrel(TINDREL, self.config_home)
        self.addCleanup(first.stop)

        wait_until(boxes, "the start-up box shows")
        box, _ = boxes()[0]
        with self.second_start_over_a_cover(box, stacking_from_tree):
            self.assertEqual([window for window, _ in boxes()], [box])
            self.assertEqual(tindrel_windows(), [], "the window opened before its box was closed")

    def test_what_a_killed_copy_left_does_not_block_the_next_start(self):
        killed = self.start()
        os.kill(killed.process.pid, signal.SIGKILL)
        killed.process.wait()
        left = sorted(os.listdir(self.runtime))
        self.assertTrue(any(name.endswith(".socket") for name in left), left)
        self.assertTrue(any(name.endswith(".lock") for name in left), left)

        next_start = self.start()
        self.assertIsNone(next_start.process.poll())
        # And it is the one a third start now hands over to.
        status, errors = self.second_start()
        self.assertEqual(status, 0, errors)
        self.assertEqual(tindrel_windows(), [int(next_start.window)])

    def test_a_running_copy_that_does_not_answer_is_reported(self):
        # Something holds the lock of this display but never listens.
        key = re.sub(r"[^A-Za-z0-9._-]", "_", os.environ["DISPLAY"])
        with open(os.path.join(self.runtime, f"tindrel-{key}.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            second = session.Tindrel(TINDREL, self.config_home)
            self.addCleanup(second.stop)
            # After waiting a while for an answer, it says so in a box
            # and ends without a window.
            wait_until(boxes, "a box about the running copy", timeout=20)
            (box, caption), = boxes()
            self.assertEqual(caption, session.MAIN_TITLE)
            session.run("xdotool", "windowfocus", "--sync", str(box), "key", "Return")
            self.assertEqual(second.process.wait(timeout=10), 1)
            self.assertEqual(tindrel_windows(), [])

    def test_another_display_is_another_session(self):
        self.start()
        # On a server of its own, the other start opens its window and runs.
        other = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.config_home, "other"))
        on_other_display = ('"$0" & trap "kill $!" EXIT; '
                            f'xdotool search --sync --onlyvisible --name "^{session.MAIN_TITLE}$" '
                            '>/dev/null && kill -0 $!')
        result = subprocess.run([WITH_XVFB, "timeout", "20", "sh", "-c", on_other_display, TINDREL],
                                env=other, capture_output=True, text=True, timeout=60, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
