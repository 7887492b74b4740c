#!/usr/bin/env python3
"""The real tindrel and a settings file that others touch: an edit made by
hand while it runs survives typing into a field, with the lines it does not
know and the bytes of a value nobody changed; a file made read-only stays
as it is, and typing brings the one box that says the settings cannot be
saved.

usage: shared_settings_test.py TINDREL X_PROBE FIRST_START_SETTINGS
"""

import os
import stat
import sys
import tempfile
import time
import unittest

import tindrel_session as session
from waiting import wait_for

TINDREL = sys.argv[1]
TYPED = "0.25"
# A file that the load has nothing to write to.
FIRST_START = dict(session.first_start_values(sys.argv[3]), Snapshot="x")


def settings_bytes(home):
    with open(session.settings_file(home), "rb") as file:
        return file.read()


def open_boxes():
    return [window for window in session.visible_windows() if window[2]]


class SettingsTouchedByOthers(unittest.TestCase):
    def setUp(self):
        self.home_folder = tempfile.TemporaryDirectory(prefix="tindrel-system-")
        self.home = self.home_folder.name
        self.program = None

    def tearDown(self):
        if self.program is not None:
            self.program.stop()
        if os.path.exists(session.settings_file(self.home)):
            os.chmod(session.settings_file(self.home), 0o600)
        self.home_folder.cleanup()

    def start(self):
        self.program = session.Tindrel(TINDREL, self.home)
        self.assertEqual(self.program.open_window(), [])

    def type_into_text21(self):
        self.program.select_all_in(session.TEXT21)
        session.run("xdotool", "type", TYPED)

    def test_an_edit_by_hand_survives_typing_into_a_field(self):
        untouched = b"Text23=0.3\xff\xfe\n"  # a pause the field shows as U+FFFD
        session.write_settings(self.home, FIRST_START)
        with open(session.settings_file(self.home), "ab") as file:
            file.write(untouched)
        self.start()
        time.sleep(0.5)
        edit = b"# my own note\n[not a key line\nCheck2=1\nSomeoneElse=\\q\n"
        with open(session.settings_file(self.home), "ab") as file:
            file.write(edit)
        self.type_into_text21()
        self.assertTrue(wait_for(lambda: session.read_values(self.home)["Text21"] == TYPED),
                        settings_bytes(self.home))
        content = settings_bytes(self.home)
        self.assertIn(untouched, content)
        self.assertIn(edit, content)
        self.assertEqual(session.read_values(self.home)["Check2"], "1")

    def test_a_read_only_file_is_left_as_it_is(self):
        session.write_settings(self.home, FIRST_START)
        os.chmod(session.settings_file(self.home), 0o444)
        before = settings_bytes(self.home)
        self.start()
        self.type_into_text21()
        self.assertTrue(wait_for(lambda: len(open_boxes()) == 1), "no box about the settings")
        time.sleep(0.5)
        self.assertEqual(len(open_boxes()), 1)
        self.assertEqual(settings_bytes(self.home), before)
        self.assertEqual(stat.S_IMODE(os.stat(session.settings_file(self.home)).st_mode), 0o444)
        self.assertIsNone(self.program.process.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
