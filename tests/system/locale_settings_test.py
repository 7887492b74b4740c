#!/usr/bin/env python3
"""The real tindrel on settings written under a locale with the other
decimal separator: the numbers are read as such, with no box, and written
back in the locale of this run; what the user types is stored as typed.
Runs under de_DE.UTF-8 (made in a private folder when the machine lacks
it) and under C.UTF-8.

usage: locale_settings_test.py TINDREL X_PROBE
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]
COMMA_LOCALE = "de_DE.UTF-8"
POINT_LOCALE = "C.UTF-8"


def installed_locales():
    return subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()


class StoredUnderAnotherLocale(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.locales = tempfile.TemporaryDirectory(prefix="tindrel-locales-")
        cls.comma_env = {"LC_ALL": COMMA_LOCALE}
        if "de_DE.utf8" not in installed_locales():
            made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                                   os.path.join(cls.locales.name, COMMA_LOCALE)],
                                  capture_output=True, text=True)
            if made.returncode > 1:  # 1: warnings only
                raise unittest.SkipTest(f"cannot make {COMMA_LOCALE}: {made.stderr}")
            cls.comma_env["LOCPATH"] = cls.locales.name

    @classmethod
    def tearDownClass(cls):
        cls.locales.cleanup()

    def run_program(self, stored, env, typed=None):
        """Starts tindrel on the stored values, types into Text21 if asked,
        and gives the boxes before the window and the values stored then."""
        with tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
            session.write_settings(home, dict(stored, Snapshot="x"))
            program = session.Tindrel(TINDREL, home, extra_env=env)
            try:
                captions = program.open_window()
                if typed is not None:
                    program.select_all_in(session.TEXT21)
                    session.run("xdotool", "type", typed)
                    deadline = time.monotonic() + 10
                    while (session.read_values(home)["Text21"] != typed and
                           time.monotonic() < deadline):
                        time.sleep(session.POLL_SECONDS)
                return captions, session.read_values(home)
            finally:
                program.stop()

    def test_numbers_stored_with_the_other_separator(self):
        cases = [
            ("point numbers under " + COMMA_LOCALE, self.comma_env,
             {"Text1": ".001", "Text2": "0.5", "Text21": "0.3", "Check2": "1.0"},
             {"Text1": ",001", "Text2": "0,5", "Text12": "2", "Text21": "0,3", "Check2": "1"}),
            ("comma numbers under " + POINT_LOCALE, {"LC_ALL": POINT_LOCALE},
             {"Text1": ",001", "Text2": "0,25", "Text22": "1,5", "Check3": "1,0"},
             {"Text1": ".001", "Text2": "0.25", "Text12": "4", "Text22": "1.5", "Check3": "1"}),
        ]
        for name, env, stored, expected in cases:
            with self.subTest(name):
                captions, values = self.run_program(stored, env)
                self.assertEqual(captions, [])
                self.assertEqual({key: values.get(key) for key in expected}, expected)

    def test_what_the_user_types_is_stored_as_typed(self):
        for env, typed in [(self.comma_env, "0.25"), ({"LC_ALL": POINT_LOCALE}, "0,25")]:
            with self.subTest(env["LC_ALL"]):
                _, values = self.run_program({}, env, typed=typed)
                self.assertEqual(values["Text21"], typed)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
