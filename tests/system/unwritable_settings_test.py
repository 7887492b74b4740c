#!/usr/bin/env python3
"""The real tindrel with a settings folder it cannot write, on a first
start: the sample inventory's failed write is reported with its line, one
notice says that settings cannot be saved, and the program goes on working
(it blinks, and typing brings no more boxes).

usage: unwritable_settings_test.py TINDREL X_PROBE
"""

import os
import subprocess
import sys
import tempfile
import unittest

import tindrel_session as session

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]


def file_in_the_way(home):
    with open(os.path.join(home, "Quenvar"), "w") as file:
        file.write("not a folder\n")
    return lambda: None


def immutable_folder(home):
    session.write_settings(home, {"Text21": "0.2"})
    folder = os.path.join(home, "Quenvar")
    if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
        raise unittest.SkipTest("chattr +i is not supported here")
    return lambda: subprocess.run(["chattr", "-i", folder], check=True)


class UnwritableSettingsFolder(unittest.TestCase):
    def test_one_clear_box_and_the_program_keeps_working(self):
        for name, make_unwritable in [("a file where the folder should be", file_in_the_way),
                                      ("an immutable folder (chattr +i)", immutable_folder)]:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
                try:
                    undo = make_unwritable(home)
                except unittest.SkipTest as reason:
                    self.skipTest(str(reason))
                program = session.Tindrel(TINDREL, home)
                try:
                    captions = program.open_window()
                    self.assertEqual(captions, ["Application Error", session.MAIN_TITLE])
                    program.select_all_in(session.TEXT21)
                    session.run("xdotool", "type", "0.25")
                    program.click(session.PUSH_BUTTON2)
                    changes = session.run(X_PROBE, "watch-caps", "1.5").splitlines()[1:]
                    self.assertGreaterEqual(len(changes), 3, changes)
                    self.assertEqual([w for w in session.visible_windows() if w[2]], [])
                    self.assertIsNone(program.process.poll())
                finally:
                    program.stop()
                    undo()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
