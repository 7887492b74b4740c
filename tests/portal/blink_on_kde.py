#!/usr/bin/python3
"""The real tindrel and tindrel-blink on KDE Plasma: a private headless KWin
with XWayland, the real xdg-desktop-portal and KDE's own portal backend,
which grants a program that is not sandboxed without a dialog. Neither
program is told which keyboard to use: the Wayland session makes it the
portal's. wev, holding the keyboard focus, reports the session's real
locked modifiers.

usage: blink_on_kde.py TINDREL TINDREL_BLINK
"""

import subprocess
import sys
import tempfile
import time
import unittest

import headless_kde
import tindrel_session as session
import headless_desktop
from headless_desktop import CAPS_LOCK, NUM_LOCK
from private_session import wait_for

TINDREL, TINDREL_BLINK = sys.argv[1], sys.argv[2]
PAUSE = 0.2
SETTINGS = {
    "Check1": "1", "Check2": "1", "Check3": "0", "Check4": "1",
    "Text21": str(PAUSE), "Text22": str(PAUSE), "Text23": str(PAUSE),
}
BOTH = CAPS_LOCK | NUM_LOCK


def without_repeats(states):
    return [state for i, state in enumerate(states) if i == 0 or state != states[i - 1]]


class OnKde(headless_desktop.OnDesktop):
    desktop_class = headless_kde.HeadlessKde

    def test_tindrel_blink_blinks_caps_and_num_lock_and_leaves_them_as_they_were(self):
        watch = self.desktop.start_observer()
        run = subprocess.run([TINDREL_BLINK, "--caps", "--num", "--times", "2", "--pause", "0.1"],
                             env=self.desktop.env, capture_output=True, text=True, timeout=60)
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""))
        wait_for(lambda: watch.current() & BOTH == 0 and len(watch.changes_of(NUM_LOCK)) >= 4, 5,
                 f"the locks did not come back: {watch.snapshot()}")
        for bit in (CAPS_LOCK, NUM_LOCK):
            states = [bool(locked & bit) for _, locked in watch.snapshot()]
            self.assertEqual(without_repeats(states), [False, True, False, True, False], watch.snapshot())

    def test_the_window_on_xwayland_blinks_and_stop_puts_the_locks_back(self):
        home = tempfile.TemporaryDirectory(prefix="tindrel-kde-home-")
        self.addCleanup(home.cleanup)
        session.write_settings(home.name, SETTINGS)
        program = session.Tindrel(TINDREL, home.name, {"QT_QPA_PLATFORM": "xcb", "XDG_STATE_HOME": home.name})
        self.addCleanup(program.stop)
        self.assertEqual(program.open_window(), [])

        program.click(session.PUSH_BUTTON2)
        watch = self.desktop.start_observer()
        for bit in (CAPS_LOCK, NUM_LOCK):
            wait_for(lambda: len(watch.changes_of(bit)) >= 3, 10, f"no blinking of {bit:#x}: {watch.snapshot()}")
        wait_for(lambda: watch.current() & BOTH, 5, "no lock on")  # so that Stop has something to put back
        program.click(session.PUSH_BUTTON2)
        time.sleep(3 * 0.1 + 0.5)  # the restore's gaps
        watch = self.desktop.start_observer()
        self.assertEqual(watch.first_state() & BOTH, 0)
        time.sleep(2 * (2 * PAUSE + 0.01))  # a whole blink cycle, and no lock changes in it
        self.assertEqual(watch.changes_of(CAPS_LOCK) + watch.changes_of(NUM_LOCK), [], watch.snapshot())
        self.assertEqual(program.boxes(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
