#!/usr/bin/env python3
"""tindrel-blink on a Wayland desktop: a private headless GNOME compositor
(mutter), the real xdg-desktop-portal in front of the test portal backend,
which grants and hands the keys to the compositor. The program is not told
which keyboard to use: the Wayland session makes it the portal's. wev,
holding the keyboard focus, reports the session's real locked modifiers.

usage: blink_cli_on_wayland.py TINDREL_BLINK
"""

import glob
import subprocess
import sys
import unittest

import headless_desktop
from headless_desktop import CAPS_LOCK
from waiting import wait_for

TINDREL_BLINK = sys.argv[1]


def without_repeats(states):
    return [state for i, state in enumerate(states) if i == 0 or state != states[i - 1]]


class BlinkOnWayland(unittest.TestCase):
    def setUp(self):
        self.desktop = headless_desktop.HeadlessDesktop()
        self.addCleanup(self.desktop.close)

    def blink(self):
        return subprocess.run([TINDREL_BLINK, "--caps", "--times", "2", "--pause", "0.2"],
                              env=self.desktop.env, capture_output=True, text=True, timeout=30)

    def test_times_two_makes_four_changes_of_caps_lock_and_leaves_it_as_it_was(self):
        watch = self.desktop.start_observer()
        run = self.blink()
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""))
        # The seat has a keyboard only while the program's session lasts, so
        # the first state told is the one after the first toggle; the
        # desktop starts with Caps Lock off.
        def states():
            return without_repeats([bool(locked & CAPS_LOCK) for _, locked in watch.snapshot()])
        wait_for(lambda: len(states()) >= 4, 5)  # the compositor's last modifier events
        self.assertEqual(states(), [True, False, True, False], watch.snapshot())
        presses = [line for line in self.desktop.requests() if line.startswith("Key") and line.endswith(" 1")]
        self.assertEqual(presses, ["Key 58 1"] * 4)
        self.assertEqual([line for line in self.desktop.requests() if line.startswith("Start")],
                         ["Start grant"])

    def test_status_where_neither_the_desktop_nor_a_light_tells_the_states_is_unknown_and_1(self):
        if glob.glob("/sys/class/leds/*::capslock"):
            self.skipTest("this machine's keyboard lights tell Caps Lock's state")
        # Caps Lock on, left so by a run that keeps it.
        watch = self.desktop.start_observer()
        on = subprocess.run([TINDREL_BLINK, "--caps", "--pause", "10", "--for", "0.2", "--keep"],
                            env=self.desktop.env, capture_output=True, text=True, timeout=30)
        self.assertEqual((on.returncode, on.stderr), (0, ""))
        wait_for(lambda: watch.current() & CAPS_LOCK, 5, f"Caps Lock is not on: {watch.snapshot()}")
        for arguments, stdout in [([], "Caps Lock: unknown\nNum Lock: unknown\nScroll Lock: unknown\n"),
                                  (["--caps"], "Caps Lock: unknown\n")]:
            with self.subTest(arguments=arguments):
                run = subprocess.run([TINDREL_BLINK, "--status", *arguments], env=self.desktop.env,
                                     capture_output=True, text=True, timeout=30)
                self.assertEqual((run.returncode, run.stdout), (1, stdout), run.stderr)
                self.assertRegex(run.stderr, r"\Atindrel-blink: The state of Caps Lock cannot be read[^\n]+\n\Z")

    def test_a_keyboard_the_desktop_does_not_give_is_one_line_and_status_1(self):
        cases = [("refused", lambda: self.desktop.answer_consent("refuse")),
                 ("no portal", self.desktop.stop_portal)]
        for name, make_it_so in cases:
            with self.subTest(name):
                make_it_so()
                run = self.blink()
                self.assertEqual((run.returncode, run.stdout), (1, ""), run.stderr)
                self.assertRegex(run.stderr, r"\Atindrel-blink: [^\n]+\n\Z")
        self.assertEqual([line for line in self.desktop.requests() if line.startswith("Key")], [])

    def test_a_portal_that_cannot_give_a_keyboard_does_not_ask_to_try_again(self):
        # Another desktop's portal on a wlroots desktop: asking again cannot help.
        self.desktop.answer_consent("fail")
        run = self.blink()
        self.assertEqual((run.returncode, run.stdout), (1, ""), run.stderr)
        self.assertRegex(run.stderr, r"\Atindrel-blink: [^\n]+\n\Z")
        self.assertIn("the lock keys cannot be pressed here", run.stderr)
        self.assertNotIn("again", run.stderr)
        self.assertEqual([line for line in self.desktop.requests() if line.startswith("Start")], ["Start fail"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
