#!/usr/bin/env python3
"""Saves of the real tindrel that fail and work again: after a failure was
told and a save worked, the next failure is told again; changes held back
while another process kept the settings folder locked are written when the
window closes.

usage: save_failures_test.py TINDREL X_PROBE FIRST_START_SETTINGS
"""

import fcntl
import os
import sys
import tempfile
import time
import unittest

import tindrel_session as session

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]
CHECK2 = session.DESIGNED["Check2"]


def wait_until(condition, what, timeout=10):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"not within {timeout} s: {what}")
        time.sleep(session.POLL_SECONDS)


def stored(home, key):
    try:
        return session.read_values(home).get(key)
    except OSError:
        return None


class SaveFailures(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="tindrel-system-")
        self.addCleanup(folder.cleanup)
        self.home = folder.name
        session.write_settings(self.home, {"Text21": "0.5", "Check2": "0"})
        self.program = session.Tindrel(TINDREL, self.home)
        self.addCleanup(self.program.stop)
        self.assertEqual(self.program.open_window(), [])

    def type_into_text21(self, text):
        self.program.select_all_in(session.TEXT21)
        session.run("xdotool", "type", text)

    def close_box(self):
        box, caption = self.program.wait_for_box()
        self.assertEqual(caption, session.MAIN_TITLE)
        session.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
        wait_until(lambda: not self.program.boxes(), "the box closes")

    def test_a_new_failure_after_a_save_that_worked_is_told_again(self):
        file = session.settings_file(self.home)
        for attempt in range(2):
            with self.subTest(attempt=attempt):
                os.remove(file)
                os.mkdir(file)  # a folder where the file should be
                self.type_into_text21("1")
                self.close_box()
                os.rmdir(file)
                self.type_into_text21("2")
                wait_until(lambda: stored(self.home, "Text21") == "2", "the save works again")
                self.assertEqual(self.program.boxes(), [])

    def test_changes_held_back_by_a_lock_holder_are_written_at_close(self):
        folder = os.open(os.path.dirname(session.settings_file(self.home)), os.O_RDONLY | os.O_DIRECTORY)
        try:
            fcntl.flock(folder, fcntl.LOCK_EX)
            self.program.click(CHECK2)
            self.close_box()  # the holder kept the folder too long
            fcntl.flock(folder, fcntl.LOCK_UN)
        finally:
            os.close(folder)
        self.assertEqual(stored(self.home, "Check2"), "0")
        session.run(X_PROBE, "close", self.program.window)
        self.assertEqual(self.program.process.wait(timeout=10), 0)
        self.assertEqual(stored(self.home, "Check2"), "1")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
