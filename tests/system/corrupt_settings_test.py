#!/usr/bin/env python3
"""The real tindrel started on broken settings files: it reports each load
step that fails in its own box, then opens the window with every value it
could read and the defaults for the rest (which it writes back, keeping
the lines it could not read).

usage: corrupt_settings_test.py TINDREL X_PROBE FIRST_START_SETTINGS
"""

import random
import sys
import tempfile
import unittest

import tindrel_session as session

TINDREL = sys.argv[1]
DEFAULTS = session.first_start_values(sys.argv[3])
ERROR_CAPTION = "Application Error"
GARBAGE = "g@rb#ge=✗ 1,2.3e"
KEYS = ["Check1", "Check2", "Check3", "Check4", "Text1", "Text2", "Text3",
        "Text11", "Text12", "Text13", "Text21", "Text22", "Text23", "Snapshot"]


def not_text(size, seed):
    """Random bytes without '=', so that no line can parse as a key."""
    rng = random.Random(seed)
    return bytes(rng.choice([b for b in range(256) if b != ord("=")]) for _ in range(size))


def junk_up_to_the_size_bound_then(lines):
    """As much junk as a settings file may hold beside the lines (512 KiB)."""
    junk = b"no equals sign on this line, only junk " * 2 + b"\n"
    return junk * ((512 * 1024 - 1024) // len(junk)) + lines


# name, file content, boxes expected, values the window holds afterwards
CASES = [
    # Four checkboxes fail to read (lines 130-136), then the three rates that
    # are derived from garbage intervals (144-148); the pause fields take
    # the garbage as text.
    ("every key holding garbage", {key: GARBAGE for key in KEYS}, 7,
     {"Text21": GARBAGE, "Text22": GARBAGE, "Text23": GARBAGE}),
    ("truncated inside an escape",
     b"# Tindrel settings\nCheck2=1\nText21=0.7\nText22=0.5\nText23=\\x3", 0,
     {"Check2": "1", "Text21": "0.7", "Text22": "0.5", "Text23": DEFAULTS["Text23"]}),
    ("half a megabyte of junk before the values", junk_up_to_the_size_bound_then(b"Text21=0.7\nCheck3=1\n"), 0,
     {"Text21": "0.7", "Check3": "1", "Text22": DEFAULTS["Text22"]}),
    ("not text", not_text(65536, 1), 0,
     {key: DEFAULTS[key] for key in ("Check1", "Text1", "Text21")}),
]


class CorruptSettingsAtStart(unittest.TestCase):
    def test_reports_the_failing_lines_and_opens_with_the_rest(self):
        for name, content, box_count, values in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="tindrel-system-") as home:
                session.write_settings(home, content)
                program = session.Tindrel(TINDREL, home)
                try:
                    captions = program.open_window()
                    self.assertEqual(captions, [ERROR_CAPTION] * box_count)
                    stored = session.read_values(home)
                    self.assertEqual({key: stored.get(key) for key in values}, values)
                    self.assertIsNone(program.process.poll())
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
