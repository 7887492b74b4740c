#!/usr/bin/env python3
"""tindrel-blink while the keymap loses the Caps Lock key (setxkbmap -option
ctrl:nocaps) with Caps Lock lit: the lock still reads as the server holds
it, and the run's end puts it back without its key.

usage: keymap_change_mid_blink_test.py TINDREL_BLINK LOCK_LIGHTS   (under
tests/tools/with-xvfb, whose keymap it changes)
"""

import os
import signal
import subprocess
import sys
import unittest

BLINK, LIGHTS = sys.argv[1], sys.argv[2]


def lights():
    return tuple(int(state) for state in subprocess.run(
        [LIGHTS, "get"], check=True, capture_output=True, text=True, timeout=10).stdout.split())


def set_keymap_option(option):
    subprocess.run(["setxkbmap", "-option", "", "-option", option], check=True, timeout=10)


class KeymapChangeMidBlink(unittest.TestCase):
    def setUp(self):
        self.assertIn("XVFB_PID", os.environ, "changes the keymap: run under tests/tools/with-xvfb")
        self.addCleanup(set_keymap_option, "")
        subprocess.run([LIGHTS, "set", "0", "0", "0"], check=True, timeout=10)

    def test_caps_lock_lit_when_its_key_goes_reads_on_and_is_put_back(self):
        watch = subprocess.Popen([LIGHTS, "watch"], stdout=subprocess.PIPE, text=True)
        self.addCleanup(watch.kill)
        self.assertEqual(watch.stdout.readline(), "ready\n")
        run = subprocess.Popen([BLINK, "--caps", "--pause", "3"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
        self.assertTrue(watch.stdout.readline().startswith("Caps Lock 1 "))
        set_keymap_option("ctrl:nocaps")  # well inside the 3 s pause

        status = subprocess.run([BLINK, "--status"], capture_output=True, text=True, timeout=20)
        self.assertEqual((status.returncode, status.stdout.splitlines()[0], status.stderr),
                         (0, "Caps Lock: on", ""))
        run.send_signal(signal.SIGTERM)
        stdout, stderr = run.communicate(timeout=10)
        self.assertEqual((run.returncode, stdout, stderr), (-signal.SIGTERM, "", ""))
        self.assertEqual(lights(), (0, 0, 0))


if __name__ == "__main__":
    del sys.argv[1:3]
    unittest.main(verbosity=2)
