#!/usr/bin/env python3
"""Blinking asks the X server one question per toggle: the sync after the
key's press and release. The window and tindrel-blink talk to the server
through a counting display in front of it, which counts the replies the
server sends them and the key releases they send.

usage: round_trips.py TINDREL X_PROBE TINDREL_BLINK
"""

import os
import subprocess
import sys
import tempfile
import unittest

import tindrel_session as session
from waiting import wait_for
from x_reply_counter import XReplyCounter

TINDREL, BLINK = sys.argv[1], sys.argv[3]


class RoundTrips(unittest.TestCase):
    def setUp(self):
        self.counter = XReplyCounter()
        self.addCleanup(self.counter.close)

    def counts_while(self, toggles, wait=30):
        """The replies and the toggles (key releases) between now and the
        moment the toggles sent reach the count."""
        replies, released = self.counter.counts()
        self.assertTrue(wait_for(lambda: self.counter.counts()[1] >= released + toggles, wait),
                        self.counter.counts())
        later = self.counter.counts()
        return later[0] - replies, later[1] - released

    def test_the_window_blinking_asks_once_per_toggle(self):
        home = tempfile.TemporaryDirectory(prefix="tindrel-e2e-")
        self.addCleanup(home.cleanup)
        program = session.Tindrel(TINDREL, home.name, extra_env={"DISPLAY": self.counter.display})
        self.addCleanup(program.stop)
        self.assertEqual(program.open_window(), [])
        program.click(session.PUSH_BUTTON2)
        self.counts_while(1)  # blinking has begun
        replies, toggles = self.counts_while(12)
        # The reply of a toggle under way when the count began or ended may
        # fall on either side of it.
        self.assertLessEqual(replies, toggles + 1, f"{replies} replies for {toggles} toggles")
        program.click(session.PUSH_BUTTON2)

    # Everything but the toggles is the same in the last two runs: the
    # difference is what the toggles asked. (The first key sent through XTest
    # gives the server's keyboard a new map, which the first run reads.)
    def test_tindrel_blink_asks_once_per_toggle(self):
        env = dict(os.environ, DISPLAY=self.counter.display)
        counts = []
        for times in (1, 1, 6):
            before = self.counter.counts()
            result = subprocess.run([BLINK, "--caps", "--num", "--scroll", "--times", str(times), "--pause", "0.01"],
                                    env=env, capture_output=True, text=True, timeout=60)
            self.assertEqual((result.returncode, result.stderr), (0, ""))
            after = self.counter.counts()
            counts.append((after[0] - before[0], after[1] - before[1]))
        replies = counts[2][0] - counts[1][0]
        toggles = counts[2][1] - counts[1][1]
        self.assertEqual(toggles, 3 * 2 * 5)
        self.assertLessEqual(replies, toggles, f"{replies} replies for {toggles} toggles ({counts})")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
